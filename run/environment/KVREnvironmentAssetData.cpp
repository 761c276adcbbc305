/*
 * Builds a model record and lists its plain pointer with the manager, which doesn't own it.
 */
#include "run/environment/KVREnvironmentAssetData.h"

#include "run/environment/KVREnvironmentManager.h"

KVREnvironmentAssetData::KVREnvironmentAssetData(enCellTheme theme, std::string path)
    : TemplateAssetData("KVREnvironmentAssetData", std::move(path)), Theme(theme) {
  KVREnvironmentManager::Instance().AssetData.push_back(this);
}
