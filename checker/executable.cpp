// Tells a PE, an ELF and a Mach-O executable apart by their headers, and
// reads the width of their addresses.

#include "executable.h"

#include "checker.h"
#include "messages.h"
#include "paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <filesystem>
#include <system_error>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#endif

namespace {

// The first bytes of the file, enough for every header below: a PE header
// starts where the DOS header says, which linkers put within the first KiB.
constexpr size_t kHeaderBytes = 4096;

// The unsigned integer of `size` bytes (8 at most) at `offset`, or nothing
// when the bytes read do not hold them all. A header's offsets are the
// file's to choose, up to 2^64 - 1: each is compared with what was read,
// never added to before it is known to lie within it.
std::optional<uint64_t> Read(const std::vector<unsigned char>& bytes, uint64_t offset, size_t size,
                             bool big_endian)
{
    if (offset > bytes.size() || size > bytes.size() - offset) {
        return std::nullopt;
    }
    const auto start = static_cast<size_t>(offset);
    uint64_t value = 0;
    for (size_t n = 0; n < size; ++n) {
        const size_t at = big_endian ? start + n : start + size - 1 - n;
        value = (value << 8U) | bytes[at];
    }
    return value;
}

// What a field of 4 bytes at most reads as when the bytes read do not hold
// it: more than any such field holds, so that it equals no value named.
constexpr uint64_t kPastTheEnd = UINT64_MAX;

uint64_t Field(const std::vector<unsigned char>& bytes, uint64_t offset, size_t size, bool big_endian)
{
    return Read(bytes, offset, size, big_endian).value_or(kPastTheEnd);
}

// A processor as ELF names it (e_machine), and as a user knows it.
struct Machine {
    uint64_t elf;
    const char* name;
};

constexpr Machine kMachines[] = {
    {3, "x86 (32-bit)"}, {62, "x86-64"},     {183, "AArch64"}, {40, "ARM (32-bit)"},
    {243, "RISC-V"},     {8, "MIPS"},        {20, "PowerPC"},  {21, "PowerPC64"},
    {22, "IBM Z"},       {258, "LoongArch"}, {2, "SPARC"},     {43, "SPARC64"},
};

std::string MachineName(uint64_t elf)
{
    const auto* const known = std::find_if(std::begin(kMachines), std::end(kMachines),
                                           [elf](const Machine& machine) { return machine.elf == elf; });
    return known != std::end(kMachines) ? known->name : "processor " + std::to_string(elf);
}

// The processor of this machine, as uname says it, and the ELF processors
// it runs: x86-64 runs 32-bit x86 programs too, AArch64 most 32-bit ARM
// ones. 0: not known, and every program is tried.
uint64_t HostMachine()
{
#ifdef _WIN32
    SYSTEM_INFO info;
    GetNativeSystemInfo(&info);
    switch (info.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
        return 62;
    case PROCESSOR_ARCHITECTURE_INTEL:
        return 3;
    case PROCESSOR_ARCHITECTURE_ARM64:
        return 183;
    default:
        return 0;
    }
#else
    utsname name{};
    if (uname(&name) != 0) {
        return 0;
    }
    const std::string machine = name.machine;
    const std::vector<std::pair<std::string, uint64_t>> known = {
        {"x86_64", 62}, {"amd64", 62},    {"i386", 3},    {"i486", 3},          {"i586", 3},
        {"i686", 3},    {"aarch64", 183}, {"arm64", 183}, {"armv", 40},         {"riscv64", 243},
        {"ppc64", 21},  {"s390x", 22},    {"mips", 8},    {"loongarch64", 258},
    };
    for (const auto& [prefix, elf] : known) {
        if (machine.compare(0, prefix.size(), prefix) == 0) {
            return elf;
        }
    }
    return 0;
#endif
}

// Whether this machine runs programs of the ELF processor `elf`: its own,
// the 32-bit ones beside it, or one that an emulator (`emulated`) or the
// kernel's binfmt_misc (qemu-user) starts.
bool RunsHere(uint64_t elf, bool emulated)
{
    const uint64_t host = HostMachine();
    if (host == 0 || elf == host || emulated) {
        return true;
    }
    if ((host == 62 && elf == 3) || (host == 183 && elf == 40)) {
        return true;
    }
#ifndef _WIN32
    // A qemu-user handler registered for it: qemu-aarch64, qemu-arm...
    const std::vector<std::pair<uint64_t, const char*>> handlers = {
        {183, "qemu-aarch64"}, {40, "qemu-arm"}, {243, "qemu-riscv64"}, {21, "qemu-ppc64le"},
        {22, "qemu-s390x"},    {8, "qemu-mips"}, {3, "qemu-i386"},      {62, "qemu-x86_64"},
    };
    return std::any_of(handlers.begin(), handlers.end(), [elf](const auto& known) {
        return known.first == elf &&
               access((std::string("/proc/sys/fs/binfmt_misc/") + known.second).c_str(), F_OK) == 0;
    });
#else
    return false;
#endif
}

#if defined(__APPLE__)
constexpr const char* kThisSystem = "macOS";
#elif defined(_WIN32)
constexpr const char* kThisSystem = "Windows";
#elif defined(__FreeBSD__)
constexpr const char* kThisSystem = "FreeBSD";
#else
constexpr const char* kThisSystem = "Linux";
#endif

bool StartsWith(const std::vector<unsigned char>& bytes, const std::vector<unsigned char>& magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// PE: "MZ", then at the offset that the DOS header gives, "PE\0\0", the
// COFF header (20 bytes) and the optional header, whose magic says PE32 or PE32+.
bool ReadPe(const std::vector<unsigned char>& bytes, Executable& executable, std::string& error)
{
    // A 4-byte offset: the header's fields after it are within 2^32 + 24.
    const uint64_t pe = Field(bytes, 0x3c, 4, false);
    if (pe == kPastTheEnd || Field(bytes, pe, 4, true) != 0x50450000) {
        return false;
    }
    const uint64_t magic = Field(bytes, pe + 24, 2, false);
    if (magic != 0x10b && magic != 0x20b) {
        return false;
    }
    // IMAGE_FILE_DLL, in the COFF header's characteristics.
    constexpr uint64_t kDll = 0x2000;
    const uint64_t characteristics = Field(bytes, pe + 22, 2, false);
    if (characteristics != kPastTheEnd && (characteristics & kDll) != 0) {
        error = message::ADll();
        return false;
    }
#ifdef _WIN32
    // x86 and x64 programs run on any x64 or ARM64 Windows; ARM ones only there.
    const uint64_t machine = Field(bytes, pe + 4, 2, false);
    const uint64_t host = HostMachine();
    const bool arm = machine == 0xaa64 || machine == 0x1c4;
    if (arm && host != 0 && host != 183) {
        error = message::BuiltFor(machine == 0xaa64 ? "ARM64 Windows" : "ARM Windows", MachineName(host));
        return false;
    }
    if (machine == 0x8664 && host == 3) {
        error = message::BuiltFor("x64 Windows", MachineName(host));
        return false;
    }
#endif
    executable.windows = true;
    executable.address_bits = magic == 0x20b ? 64 : 32;
    return true;
}

// A position-independent ELF file that is no program: neither an
// interpreter among its program headers (within the bytes read), as a PIE
// has, nor an entry point, as a static-pie has.
bool IsSharedLibrary(const std::vector<unsigned char>& bytes, bool wide, bool big_endian)
{
    const std::optional<uint64_t> entry = Read(bytes, 24, wide ? 8 : 4, big_endian);
    const uint64_t headers = Read(bytes, wide ? 32 : 28, wide ? 8 : 4, big_endian).value_or(0);
    const uint64_t header_size = Read(bytes, wide ? 54 : 42, 2, big_endian).value_or(0);
    const uint64_t count = Read(bytes, wide ? 56 : 44, 2, big_endian).value_or(0);
    constexpr uint64_t kInterpreter = 3;  // PT_INTERP
    bool interpreter = false;
    // Each header's offset is below the bytes read (4 KiB) before a header's
    // size (below 64 KiB) is added to it: no sum can wrap.
    for (uint64_t n = 0, at = headers;
         headers > 0 && header_size > 0 && n < count && at < bytes.size() && !interpreter;
         ++n, at += header_size) {
        interpreter = Read(bytes, at, 4, big_endian) == kInterpreter;
    }
    return !interpreter && entry == 0U;
}

// The system an ELF file's OS/ABI byte names; 0 (System V) and 3 are Linux's.
const char* ElfSystem(uint64_t abi)
{
    switch (abi) {
    case 2:
        return "NetBSD";
    case 9:
        return "FreeBSD";
    case 12:
        return "OpenBSD";
    default:
        return "Linux";
    }
}

// ELF: its class says 32 or 64 bits; its type must be an executable or a
// position-independent one (PIE, with an interpreter; or static-pie, with
// an entry point), not an object file, a shared library or a core dump;
// and its processor one that this machine runs.
bool ReadElf(const std::vector<unsigned char>& bytes, bool emulated, Executable& executable,
             std::string& error)
{
    const uint64_t elf_class = Field(bytes, 4, 1, false);
    const uint64_t data = Field(bytes, 5, 1, false);
    if ((elf_class != 1 && elf_class != 2) || (data != 1 && data != 2)) {
        return false;
    }
    const bool big_endian = data == 2;
    const bool wide = elf_class == 2;
    const uint64_t type = Field(bytes, 16, 2, big_endian);
    if (type == 1) {
        error = message::AnObjectFile();
        return false;
    }
    if (type != 2 && type != 3) {
        return false;
    }
    if (type == 3 && IsSharedLibrary(bytes, wide, big_endian)) {
        error = message::ASharedLibrary();
        return false;
    }
    // A file that ends before its processor is no program of any.
    const uint64_t machine = Field(bytes, 18, 2, big_endian);
    if (machine == kPastTheEnd) {
        return false;
    }
    if (!RunsHere(machine, emulated)) {
        error = message::BuiltFor(MachineName(machine) + " " + ElfSystem(Field(bytes, 7, 1, false)),
                                  MachineName(HostMachine()));
        return false;
    }
    executable.address_bits = wide ? 64 : 32;
    return true;
}

// A COFF object file, as MinGW (.o) and MSVC (.obj) write them: no "MZ",
// the processor first, no optional header; or MSVC's /bigobj form.
bool IsCoffObject(const std::vector<unsigned char>& bytes)
{
    const uint64_t machine = Field(bytes, 0, 2, false);
    const uint64_t sections = Field(bytes, 2, 2, false);
    const uint64_t optional_header = Field(bytes, 16, 2, false);
    const bool known = machine == 0x14c || machine == 0x8664 || machine == 0xaa64 || machine == 0x1c4;
    const bool big_object = machine == 0 && sections == 0xffff;
    return (known && sections > 0 && sections < 0x1000 && optional_header == 0) || big_object;
}

// Mach-O, in either byte order, of type MH_EXECUTE; or a universal file,
// whose first slice's CPU type says whether it is a 64-bit one.
bool ReadMachO(const std::vector<unsigned char>& bytes, Executable& executable, std::string& error)
{
    constexpr uint64_t kAbi64 = 0x01000000;
    const uint64_t magic = Field(bytes, 0, 4, true);
    if (magic == 0xcafebabe) {
        const uint64_t slices = Field(bytes, 4, 4, true);
        const uint64_t cpu = Field(bytes, 8, 4, true);
        if (slices < 1 || slices > 16 || cpu == kPastTheEnd) {
            return false;
        }
        executable.address_bits = (cpu & kAbi64) != 0 ? 64 : 32;
#ifndef __APPLE__
        error = message::BuiltFor("macOS", kThisSystem);
        return false;
#else
        return true;
#endif
    }
    const bool big_endian = magic == 0xfeedface || magic == 0xfeedfacf;
    const bool little_endian = magic == 0xcefaedfe || magic == 0xcffaedfe;
    if (!big_endian && !little_endian) {
        return false;
    }
    const uint64_t file_type = Field(bytes, 12, 4, big_endian);
    if (file_type == 1) {
        error = message::AnObjectFile();
        return false;
    }
    if (file_type == 6) {
        error = message::ASharedLibrary();
        return false;
    }
    if (file_type != 2) {
        return false;
    }
#ifndef __APPLE__
    error = message::BuiltFor("macOS", kThisSystem);
    return false;
#endif
    executable.address_bits = magic == 0xfeedfacf || magic == 0xcffaedfe ? 64 : 32;
    return true;
}

#ifndef _WIN32
// What a file that is not a regular one is, as messages.h names it.
const char* Kind(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "folder";
    }
    if (S_ISFIFO(mode)) {
        return "fifo";
    }
    return S_ISSOCK(mode) ? "socket" : "device";
}

// The first kHeaderBytes bytes of the regular file open on `fd`, or fewer.
bool ReadStart(int fd, std::vector<unsigned char>& bytes)
{
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        return false;
    }
    bytes.assign(kHeaderBytes, 0);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return true;
}
#endif

// The first bytes of the file at `path`, which must be a regular file (or
// a link to one): anything else is never opened, since opening a FIFO or a
// terminal waits. Returns false with the reason in `error`; throws when
// the checker itself cannot open a file (descriptors or memory exhausted).
bool ReadHeader(const std::string& path, std::vector<unsigned char>& bytes, std::string& error)
{
#ifdef _WIN32
    std::error_code failed;
    const std::filesystem::path file = PathOf(path);
    const std::filesystem::file_status status = std::filesystem::status(file, failed);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = std::filesystem::is_directory(status) ? message::NotAFile("folder", false)
                                                      : message::NotAFile("device", false);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error =
            Tr("cannot be opened (missing, or not readable)", "ne peut être ouvert (absent ou illisible)");
        return false;
    }
    std::string header(kHeaderBytes, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (in.bad()) {
        error = Tr("cannot be read", "ne peut être lu");
        return false;
    }
    header.resize(static_cast<size_t>(in.gcount()));
    bytes.assign(header.begin(), header.end());
    return true;
#else
    struct stat link {};
    struct stat target {};
    const bool is_link = lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    if (stat(path.c_str(), &target) != 0) {
        error = is_link ? message::NotAFile("broken link", false)
                        : Tr("cannot be opened (missing, or not readable)",
                             "ne peut être ouvert (absent ou illisible)");
        return false;
    }
    if (!S_ISREG(target.st_mode)) {
        error = message::NotAFile(Kind(target.st_mode), is_link);
        return false;
    }
    // Not blocking, should the file have been replaced by a FIFO since.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOMEM) {
            throw std::runtime_error(path + ": " + std::generic_category().message(errno));
        }
        error =
            Tr("cannot be opened (missing, or not readable)", "ne peut être ouvert (absent ou illisible)");
        return false;
    }
    const bool read_whole = ReadStart(fd, bytes);
    close(fd);
    if (!read_whole) {
        error = Tr("cannot be read", "ne peut être lu");
    }
    return read_whole;
#endif
}

}  // namespace

bool ReadExecutable(const std::string& path, bool emulated, Executable& executable, std::string& error)
{
    std::vector<unsigned char> bytes;
    if (!ReadHeader(path, bytes, error)) {
        return false;
    }
    executable = Executable{};
    error.clear();
    bool known = false;
    if (StartsWith(bytes, {'#', '!'})) {
        error = message::AScript();
    } else if (StartsWith(bytes, {'M', 'Z'})) {
        known = ReadPe(bytes, executable, error);
    } else if (StartsWith(bytes, {0x7f, 'E', 'L', 'F'})) {
        known = ReadElf(bytes, emulated, executable, error);
    } else if (IsCoffObject(bytes)) {
        error = message::AnObjectFile();
    } else {
        known = ReadMachO(bytes, executable, error);
    }
    if (!known && error.empty()) {
        error = Tr("not a program (not a PE, ELF or Mach-O executable)",
                   "pas un programme (ni PE, ni ELF, ni Mach-O)");
    }
    return known;
}
