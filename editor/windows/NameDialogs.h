#pragma once
// The three naming dialogs: create a segment, create a tile (into the workspace's level,
// or into a target segment) and rename either. A name already in use keeps the dialog
// open with "Name already in use.".

#include <memory>
#include <string>

#include "editor/windows/BaseWindow.h"

namespace DazIvoz {

class RESegmentInstance;

class NameDialog : public BaseWindow {
 public:
  const std::string& EnteredName() const { return m_NewName; }
  bool IsConflicting() const { return m_IsConflicting; }

 protected:
  explicit NameDialog(std::string title);
  void _DrawWindow(int id) override;
  // Whether a master item of the kind the dialog names already holds the text.
  virtual bool NameInUse(const std::string& name) const = 0;
  virtual std::string ActionLabel() const = 0;
  // Runs once the name passed the check; the dialog then closes.
  virtual void Act(const std::string& name) = 0;

  std::string m_NewName;
  bool m_IsConflicting = false;
};

class CreateSegmentDialog final : public NameDialog {
 public:
  CreateSegmentDialog();
  void Open() override;

 private:
  bool NameInUse(const std::string& name) const override;
  std::string ActionLabel() const override { return "Create"; }
  void Act(const std::string& name) override;
};

class CreateTileDialog final : public NameDialog {
 public:
  CreateTileDialog();
  void Open() override;

  // The segment the new tile is added to; none adds it to the level only.
  std::shared_ptr<RESegmentInstance> SegmentToAddTo;

 private:
  bool NameInUse(const std::string& name) const override;
  std::string ActionLabel() const override { return "Create"; }
  void Act(const std::string& name) override;
};

class RenameDialog final : public NameDialog {
 public:
  RenameDialog();
  void Open() override;

  bool IsTile = false;
  std::string OriginalName;

 private:
  bool NameInUse(const std::string& name) const override;
  std::string ActionLabel() const override { return "Rename"; }
  void Act(const std::string& name) override;
};

}  // namespace DazIvoz
