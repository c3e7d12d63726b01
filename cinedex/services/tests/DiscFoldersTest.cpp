/*
 * Tests that optical mount points are read out of a mountinfo text and that a disc's top-level
 * folders are listed in Czech order.
 */
#include "DiscFolders.h"
#include "ServicesTestApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DiscFolders, OpticalVolumesAreFoundInMountinfo) {
  // Only the iso9660 and udf lines are expected, whether on a drive or a loop device. "\040" in a
  // mount path comes back as a space, and a line that cannot be parsed is skipped.
  const std::string mountinfo =
      "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
      "35 22 11:0 / /media/pavel/FILMY\\0402004 ro,nosuid shared:20 - iso9660 /dev/sr0 ro,nojoliet\n"
      "36 22 11:1 / /mnt/dvd ro master:3 - udf /dev/sr1 ro\n"
      "37 22 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n"
      "38 22 7:0 / /mnt/image ro - iso9660 /dev/loop0 ro\n"
      "garbage line\n";
  EXPECT_EQ(OpticalMountPoints(mountinfo),
            (QStringList{"/media/pavel/FILMY 2004", "/mnt/dvd", "/mnt/image"}));
  EXPECT_TRUE(OpticalMountPoints("").isEmpty());
}

TEST(DiscFolders, TopLevelFoldersInCzechOrderWithoutFiles) {
  EnsureServicesApp();
  QTemporaryDir disc;
  // "dál/uvnitř" creates a nested folder, but only "dál" is expected. The file soubor.avi must not
  // appear. Case is ignored in the order, which puts cesta, Čtvrtek, dál, Hrad.
  for (const char* name : {"Čtvrtek", "cesta", "Hrad", "dál/uvnitř"}) QDir(disc.path()).mkpath(QString::fromUtf8(name));
  QFile(disc.filePath(QStringLiteral("soubor.avi"))).open(QIODevice::WriteOnly);
  EXPECT_EQ(TopLevelFolders(disc.path()), (QStringList{"cesta", "Čtvrtek", "dál", "Hrad"}));
  // A folder that does not exist gives nullopt, unlike an empty list.
  EXPECT_EQ(TopLevelFolders(disc.filePath(QStringLiteral("vyjmuto"))), std::nullopt);
}

}  // namespace
