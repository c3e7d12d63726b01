#pragma once
// Films from a disc: the mounted CD/DVD volumes and the top-level folders of
// a disc, one film each.

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

// Mount points of the iso9660 and udf volumes in a /proc/self/mountinfo text,
// in its order.
QStringList OpticalMountPoints(std::string_view mountinfo);

// The CD/DVD volumes mounted now.
QStringList ListCdDrives();

// The names of the folders directly inside path, in Czech order; plain files
// do not count. Nothing when the folder cannot be read (a disc taken out
// while it is listed).
std::optional<QStringList> TopLevelFolders(const QString& path);
