#pragma once
// Page pictures into a PDF file: every page an A4 sheet, the picture
// stretched over the whole sheet.

#include <QPicture>
#include <QSize>
#include <QString>

#include <vector>

// pageSize is the pictures' W x H in device pixels at resolution dpi.
// Returns an empty text on success, else the error message.
QString ExportPagesToPdf(const std::vector<QPicture>& pages, QSize pageSize, int dpi,
                         const QString& path, const QString& title);
