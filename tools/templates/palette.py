"""The colours the models share, so that glass, tyres and lights match from car to bus."""

GLASS = [0.14, 0.19, 0.27]
TYRE = [0.07, 0.07, 0.08]
CHROME = [0.78, 0.78, 0.82]
DARK = [0.19, 0.19, 0.21]
HEADLIGHT = [1.0, 0.96, 0.72]
TAILLIGHT = [0.9, 0.07, 0.05]
AMBER = [1.0, 0.62, 0.1]
WHITE = [0.95, 0.95, 0.93]
WOOD = [0.62, 0.42, 0.22]
CONCRETE = [0.7, 0.69, 0.66]
SKIN = [0.93, 0.72, 0.56]
