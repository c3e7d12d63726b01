#pragma once
// A window that shows a file or a text, optionally editable; an edited file is
// offered for saving when a modal viewer closes.

#include <QString>

class QWidget;

struct TextViewerOptions {
  int height = -1;  // -1: 400
  int width = -1;   // -1: 600
  bool modal = true;
  bool readOnly = false;
  bool wordWrap = true;
  // Owner of a modeless viewer; it is freed with the owner (or when closed).
  QWidget* owner = nullptr;
};

// source: a file name or a title. Returns the text area's final text (for a
// modeless viewer, the text as shown).
QString ShowTextViewer(const QString& source, const QString& text, const QString& status,
                       const TextViewerOptions& options = {});
