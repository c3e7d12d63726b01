#pragma once
// Layoutdesk's settings file: window placement of the main window (section
// "main") and the positions of the tool windows.

#include <QString>
#include <memory>
#include <vector>

class QWidget;
class TDtStorage;

namespace layoutdesk {

struct TSettingsWindow {
  QWidget* window;
  const char* section;
  bool positionOnly;
  bool mainWindow;
};

class TDesignerSettings {
 public:
  explicit TDesignerSettings(QString path);
  ~TDesignerSettings();

  const QString& Path() const { return path_; }
  // Backs the file up (".~xml") and restores the windows from it; false when
  // there is no readable file (the windows are then left to the caller).
  bool Load(const std::vector<TSettingsWindow>& windows);
  // Stores the windows and writes the file; false on failure.
  bool Save(const std::vector<TSettingsWindow>& windows);

 private:
  void StartFresh();

  QString path_;
  std::unique_ptr<TDtStorage> store_;
};

// The program's settings file in the user's config folder:
// ~/.config/Layoutdesk/Layoutdesk.xml; its folder is made on the first save.
QString DefaultSettingsPath();

}  // namespace layoutdesk
