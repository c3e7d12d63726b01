# Writes an archive with the entries good.txt and new/short.txt, then damages
# the second the way a tampered download does: its uncompressed size and its
# checksum, in the local and the central header alike, change by the given
# amounts while its data stays as it is.
#   damaged_zip.py ARCHIVE stored|deflated SIZE_CHANGE CRC_CHANGE
import struct
import sys
import zipfile

path, method, size_change, crc_change = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED if method == "stored" else zipfile.ZIP_DEFLATED) as z:
    z.writestr("good.txt", "fine")
    z.writestr("new/short.txt", "x" * 5000)

data = bytearray(open(path, "rb").read())


def add(offset, delta):
    value = struct.unpack_from("<I", data, offset)[0]
    struct.pack_into("<I", data, offset, (value + delta) % 2**32)


# (signature, offset of the checksum; the compressed and uncompressed sizes follow it)
for signature, crc in ((b"PK\x03\x04", 14), (b"PK\x01\x02", 16)):
    header = data.find(signature, data.find(signature) + 1)  # the second entry's
    add(header + crc, crc_change)
    add(header + crc + 8, size_change)  # the uncompressed size; the data stays as it is

open(path, "wb").write(data)
