#pragma once
// The track's own components that templates hold, registered with the component
// factory by type name: "ObstacleOverride" (its three defaults by member name),
// "KDBreakableObject", "SmashObstacle" (Ignore) and "GameSceneryObject" (its
// scene values). Called once at process set-up; calling again changes nothing.

void RegisterTrackComponents();
