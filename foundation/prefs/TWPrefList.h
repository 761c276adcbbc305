/*
 * Binds a list to one preference key and saves it as JSON whenever the list raises its change
 * event. Load and Assign both install a list in the field and then subscribe SaveData to it, so
 * edits made through the shared pointer reach the store without a call on the field. The Clean
 * variant loads when it is read without a list, the Dirty one in its constructor.
 */
#pragma once
// A preference field whose value is an EventList, stored as a JSON array. With
// autosave the field writes the whole list again after every change of it, so bulk
// changes belong in one AddRange.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/extensions/JsonTypes.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/prefs/EventList.h"
#include "foundation/prefs/TWPrefJson.h"
#include "platform/prefs/PreferenceStore.h"

template <typename T>
class TWPrefList : public TWPref {
 public:
  using List = EventList<T>;

  explicit TWPrefList(std::string prefKey, bool autoSave = true)
      : TWPref(std::move(prefKey)), autosave(autoSave), self_(std::make_shared<TWPrefList*>(this)) {
    TWUtils::EditorDebug::Log("TWPrefList Create:" + key);
  }
  // Clearing the shared cell tells listeners that the field is gone, even one that has just locked
  // its weak pointer.
  ~TWPrefList() override { *self_ = nullptr; }

  virtual std::shared_ptr<List> Value() { return nullptr; }
  virtual void SetValue(std::shared_ptr<List>) {}

  void SaveData() override {
    TWUtils::EditorDebug::Log("TWPrefList SaveData:" + key);
    const nlohmann::json j = data ? nlohmann::json(*data) : nlohmann::json(nullptr);
    engine::PlayerPrefs::SetString(key, j.dump());
  }

  // Subscribes this field's SaveData to the current list's change event. A list
  // that outlives the field stops saving when the field goes.
  void AddAutoSave() {
    if (!autosave || !data)
      return;
    // The listener belongs to the list, which callers may keep longer than the field, so it
    // captures a weak reference to the cell and not the bare this.
    std::weak_ptr<TWPrefList*> weak = self_;
    data->OnChangeEvent.AddListener([weak] {
      if (auto self = weak.lock(); self && *self)
        (*self)->SaveData();
    });
  }

  friend bool operator==(TWPrefList& a, TWPrefList& b) { return a.Value() == b.Value(); }
  static bool Same(TWPrefList* a, TWPrefList* b) {
    if (!a || !b)
      return a == b;
    return *a == *b;
  }

 protected:
  void Load() {
    firstGet = false;
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    std::shared_ptr<List> list;
    if (!text.empty()) {
      try {
        const auto j = nlohmann::json::parse(text);
        if (!j.is_null()) {
          list = std::make_shared<List>();
          j.get_to(*list);
        }
      } catch (const std::exception& failure) {
        TWPrefJson::WarnDecodeFailure<List>(key, failure);
        list = nullptr;
      }
    }
    // Missing, null and undecodable text all end as a new empty list, so callers get a list they
    // can add to. The stored text stays untouched until the next save.
    data = list ? list : std::make_shared<List>();
    // Subscribing after the list is filled means that loading doesn't write the same data back.
    AddAutoSave();
  }
  void Assign(std::shared_ptr<List> value) {
    if (value == data)
      return;
    // The new list must be in place first, since AddAutoSave subscribes to data and SaveData
    // writes it. A null value gets no listener and is stored as the JSON text null.
    data = std::move(value);
    AddAutoSave();
    SaveData();
  }

  bool autosave = true;
  bool firstGet = true;
  std::shared_ptr<List> data;

 private:
  std::shared_ptr<TWPrefList*> self_;
};

template <typename T>
class TWPrefListClean : public TWPrefList<T> {
 public:
  using typename TWPrefList<T>::List;
  using TWPrefList<T>::TWPrefList;
  std::shared_ptr<List> Value() override {
    // This also runs after SetValue(nullptr) has dropped a held list: the saved null is loaded and
    // becomes a new empty list.
    if (!this->data)
      this->Load();
    return this->data;
  }
  void SetValue(std::shared_ptr<List> value) override { this->Assign(std::move(value)); }
};

template <typename T>
class TWPrefListDirty : public TWPrefList<T> {
 public:
  using typename TWPrefList<T>::List;
  explicit TWPrefListDirty(std::string prefKey, bool autoSave = true)
      : TWPrefList<T>(std::move(prefKey), autoSave) {
    this->Load();
  }
  std::shared_ptr<List> Value() override { return this->data; }
  void SetValue(std::shared_ptr<List> value) override { this->Assign(std::move(value)); }
};
