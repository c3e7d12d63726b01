#pragma once
// Incremental search over a control: typing a letter opens a small editor over
// the control's top-left corner and every change of its text looks the entry up.

#include "MediaLocate.h"

#include <QColor>
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QFrame;
class QLineEdit;
class QListWidget;
class QTimer;
class QWidget;

namespace cinedex {

class TCustIncSr : public QObject {
  Q_OBJECT
 public:
  explicit TCustIncSr(QWidget* control, QObject* parent = nullptr);
  ~TCustIncSr() override;

  QWidget* Control() const { return control_; }
  // Typed characters open the search and do not reach the control.
  bool CtrlReadOnly = true;
  int EditorWidth = 120;
  int Shortcut = Qt::Key_F7;
  QColor Ok_Color = Qt::yellow, Ok_FontColor = Qt::black;
  QColor Bad_Color = Qt::red, Bad_FontColor = Qt::black;
  // Decides per typed character whether the search takes it.
  std::function<bool(QChar)> AllowHook;
  // Replaces the "not found" warning of Enter.
  std::function<void(const QString&)> OnNotFound;

  // The owner's own key handler takes the key-down hook over: the shortcut
  // key no longer opens the search; typed characters still do.
  void ReplaceKeyDownHook() { keyDownHooked_ = false; }

  void Open(const QString& text);
  void Close();
  bool IsOpen() const { return popup_ != nullptr; }
  QLineEdit* Editor() const { return editor_; }

  // Windows-1250 codes that open the search: 33-126, 138, 141, 142, 154, 157,
  // 158 and 192-254.
  static bool OpensSearch(QChar c);

 protected:
  virtual bool Locate(const QString& text, TGenLocateOp op) = 0;
  virtual void Opened() {}
  virtual void Closed() {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Search(TGenLocateOp op);
  void Colour(bool found);
  void TextChanged(const QString& text);

  QPointer<QWidget> control_;
  QPointer<QFrame> popup_;
  QLineEdit* editor_ = nullptr;
  QTimer* retry_ = nullptr;
  bool keyDownHooked_ = true;
  bool openedEmpty_ = false;
};

// The generic search: the owner locates through OnGenLocate.
class TGenIncSearch : public TCustIncSr {
  Q_OBJECT
 public:
  using TCustIncSr::TCustIncSr;
  std::function<bool(const QString& text, TGenLocateOp op)> OnGenLocate;

 protected:
  bool Locate(const QString& text, TGenLocateOp op) override {
    return OnGenLocate ? OnGenLocate(text, op) : false;
  }
};

// The list search: matches item texts itself. Closing fires the list's click
// handler when the selection moved, so what is shown follows the search.
class TListIncSearch : public TCustIncSr {
  Q_OBJECT
 public:
  TListIncSearch(QListWidget* list, QObject* parent = nullptr);
  bool SubString = true;
  std::function<void()> OnListClick;

 protected:
  bool Locate(const QString& text, TGenLocateOp op) override;
  void Opened() override;
  void Closed() override;

 private:
  QListWidget* list_;
  int indexAtOpen_ = -1;
};

}  // namespace cinedex
