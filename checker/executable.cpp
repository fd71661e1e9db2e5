// Tells a PE, an ELF and a Mach-O executable apart by their headers, and
// reads the width of their addresses.

#include "executable.h"

#include "checker.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// The first bytes of the file, enough for every header below: a PE header
// starts where the DOS header says, which linkers put within the first KiB.
constexpr size_t kHeaderBytes = 4096;

// The unsigned integer of `size` bytes at `offset`, or -1 past the end.
int64_t Read(const std::vector<unsigned char>& bytes, size_t offset, size_t size, bool big_endian)
{
    if (offset + size > bytes.size()) {
        return -1;
    }
    uint64_t value = 0;
    for (size_t n = 0; n < size; ++n) {
        const size_t at = big_endian ? offset + n : offset + size - 1 - n;
        value = (value << 8U) | bytes[at];
    }
    return static_cast<int64_t>(value);
}

bool StartsWith(const std::vector<unsigned char>& bytes, const std::vector<unsigned char>& magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// PE: "MZ", then at the offset that the DOS header gives, "PE\0\0", the
// COFF header (20 bytes) and the optional header, whose magic says PE32 or PE32+.
bool ReadPe(const std::vector<unsigned char>& bytes, Executable& executable)
{
    const int64_t pe = Read(bytes, 0x3c, 4, false);
    if (pe < 0 || Read(bytes, static_cast<size_t>(pe), 4, true) != 0x50450000) {
        return false;
    }
    const int64_t magic = Read(bytes, static_cast<size_t>(pe) + 24, 2, false);
    if (magic != 0x10b && magic != 0x20b) {
        return false;
    }
    executable.windows = true;
    executable.address_bits = magic == 0x20b ? 64 : 32;
    return true;
}

// ELF: its class says 32 or 64 bits; its type must be an executable or a
// position-independent one, not an object file or a core dump.
bool ReadElf(const std::vector<unsigned char>& bytes, Executable& executable)
{
    const int64_t elf_class = Read(bytes, 4, 1, false);
    const int64_t data = Read(bytes, 5, 1, false);
    if ((elf_class != 1 && elf_class != 2) || (data != 1 && data != 2)) {
        return false;
    }
    const int64_t type = Read(bytes, 16, 2, data == 2);
    if (type != 2 && type != 3) {
        return false;
    }
    executable.address_bits = elf_class == 2 ? 64 : 32;
    return true;
}

// Mach-O, in either byte order, of type MH_EXECUTE; or a universal file,
// whose first slice's CPU type says whether it is a 64-bit one.
bool ReadMachO(const std::vector<unsigned char>& bytes, Executable& executable)
{
    constexpr int64_t kAbi64 = 0x01000000;
    const int64_t magic = Read(bytes, 0, 4, true);
    if (magic == 0xcafebabe) {
        const int64_t slices = Read(bytes, 4, 4, true);
        const int64_t cpu = Read(bytes, 8, 4, true);
        if (slices < 1 || slices > 16 || cpu < 0) {
            return false;
        }
        executable.address_bits = (cpu & kAbi64) != 0 ? 64 : 32;
        return true;
    }
    const bool big_endian = magic == 0xfeedface || magic == 0xfeedfacf;
    const bool little_endian = magic == 0xcefaedfe || magic == 0xcffaedfe;
    if ((!big_endian && !little_endian) || Read(bytes, 12, 4, big_endian) != 2) {
        return false;
    }
    executable.address_bits = magic == 0xfeedfacf || magic == 0xcffaedfe ? 64 : 32;
    return true;
}

}  // namespace

bool ReadExecutable(const std::string& path, Executable& executable, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error =
            Tr("cannot be opened (missing, or not readable)", "ne peut être ouvert (absent ou illisible)");
        return false;
    }
    std::string header(kHeaderBytes, '\0');
    file.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (file.bad()) {
        error = Tr("cannot be read", "ne peut être lu");
        return false;
    }
    header.resize(static_cast<size_t>(file.gcount()));
    const std::vector<unsigned char> bytes(header.begin(), header.end());

    executable = Executable{};
    bool known = false;
    if (StartsWith(bytes, {'M', 'Z'})) {
        known = ReadPe(bytes, executable);
    } else if (StartsWith(bytes, {0x7f, 'E', 'L', 'F'})) {
        known = ReadElf(bytes, executable);
    } else {
        known = ReadMachO(bytes, executable);
    }
    if (!known) {
        error = Tr("not a program (not a PE, ELF or Mach-O executable)",
                   "pas un programme (ni PE, ni ELF, ni Mach-O)");
    }
    return known;
}
