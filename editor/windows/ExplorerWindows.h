#pragma once
// The two explorers: every segment or every tile of the level, searchable by a part of
// the name, with buttons that put the selected one in the workspace or delete it (after
// asking). The delete goes to the level server; the level drops the item when the
// server confirms, and so does the explorer's selection.

#include <memory>
#include <string>
#include <vector>

#include "editor/kit/REScopedSubscription.h"
#include "editor/windows/BaseWindow.h"

namespace DazIvoz {

class RESegmentInstance;
class RETileData;

template <class Item>
class ExplorerWindow : public BaseWindow {
 public:
  std::string m_SearchTerm;
  std::shared_ptr<Item> m_Selected;
  std::vector<std::shared_ptr<Item>> m_SearchList;
  // Set while the window asks whether to delete the selected item.
  bool m_ConfirmingDelete = false;

  void OnDeleteResponse(const std::string& name, bool isTile);

 protected:
  ExplorerWindow(std::string title, bool isTile);
  void _DrawWindow(int id) override;
  void Refresh();

  virtual const std::vector<std::shared_ptr<Item>>* Cached() const = 0;
  virtual std::string SearchName(const Item& item) const = 0;
  // The row of one item; the default is its name.
  virtual void DrawRow(const std::shared_ptr<Item>& item);
  // The buttons between the list and "Delete".
  virtual void DrawActions() = 0;

 private:
  void DrawDelete();

  bool m_IsTile;
  REScopedSubscription<std::string, bool> deleteResponse_;
};

class SegmentExplorerWindow final : public ExplorerWindow<RESegmentInstance> {
 public:
  SegmentExplorerWindow();
  void Open() override;
  void OnRequiresRefresh() override;

 private:
  const std::vector<std::shared_ptr<RESegmentInstance>>* Cached() const override;
  std::string SearchName(const RESegmentInstance& item) const override;
  void DrawRow(const std::shared_ptr<RESegmentInstance>& item) override;
  void DrawActions() override;
};

class TileExplorerWindow final : public ExplorerWindow<RETileData> {
 public:
  TileExplorerWindow();
  void Open() override;

 private:
  const std::vector<std::shared_ptr<RETileData>>* Cached() const override;
  std::string SearchName(const RETileData& item) const override;
  void DrawActions() override;
};

}  // namespace DazIvoz
