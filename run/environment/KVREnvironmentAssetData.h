#pragma once
// One cell model of an environment theme. Making one registers it with the
// environment manager, which loads and drops the models theme by theme.

#include <string>

#include "run/TemplateAssetData.h"
#include "shared/enums/CellEnums.h"

class KVREnvironmentAssetData : public TemplateAssetData {
 public:
  KVREnvironmentAssetData(enCellTheme theme, std::string path);

  enCellTheme Theme;
};
