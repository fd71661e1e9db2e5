// What a run of the program is, on every system: started in its own folder,
// its output read as it comes, up to a cap on each stream; killed at its
// time limit; once it has ended, its output still read for a short grace
// while a child of its holds the streams open, then every process it left
// ended. The same for a build, in the student's folder. The systems provide
// the child (run.h).

#include "run.h"

#include "paths.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait for output lasts: the end of the program is looked for
// between two waits, and a stream's end wakes the wait at once.
constexpr auto kPollWait = std::chrono::milliseconds(10);
constexpr auto kIdleWait = std::chrono::milliseconds(1);
// A start that stalled before the program (Child::Stalled) is made again,
// this many times in all.
constexpr int kStarts = 3;
// How often a run's folder is measured: a run that writes without end
// writes some tens of MiB more in that time.
constexpr auto kFolderCheck = std::chrono::milliseconds(100);

// Whether `folder` holds more than kFolderCap bytes or kFolderEntries
// files and folders; it stops counting there.
bool FolderFilled(const std::filesystem::path& folder)
{
    std::uintmax_t bytes = 0;
    size_t entries = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator
             it(folder, std::filesystem::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) {
            bytes += it->file_size(ignored);
        }
        if (++entries > kFolderEntries || bytes > kFolderCap) {
            return true;
        }
    }
    return false;
}

// A run's own folder, measured every kFolderCheck; none for a build.
class FolderWatch {
public:
    explicit FolderWatch(std::filesystem::path folder)
        : folder_(std::move(folder)), next_(Clock::now() + kFolderCheck)
    {
    }

    // Whether the folder, due to be measured at `now`, is past its bounds.
    bool Filled(Clock::time_point now)
    {
        if (folder_.empty() || now < next_) {
            return false;
        }
        next_ = now + kFolderCheck;
        return FolderFilled(folder_);
    }

private:
    std::filesystem::path folder_;
    Clock::time_point next_;
};

// Keeps `piece` from `stream` in `run`, up to the caps; false once it is past
// one of them, and the run must stop.
bool Keep(Outcome& run, const Request& request, Stream stream, const std::string& piece)
{
    const bool packets = request.output == Output::PacketPipe;
    std::string& kept = stream == Stream::Out ? run.out : run.err;
    const size_t room = request.cap - std::min(request.cap, kept.size());
    const bool overflows =
        piece.size() > room || (stream == Stream::Out && packets && run.writes.size() >= kWriteCap);
    kept.append(piece, 0, std::min(room, piece.size()));
    if (stream == Stream::Out && packets && !overflows) {
        run.writes.push_back(piece);
    }
    if (overflows && !run.overflowed) {
        run.overflowed = true;
        run.overflow = stream;
    }
    return !overflows || !request.stop_past_cap;
}

std::chrono::milliseconds Until(Clock::time_point now, Clock::time_point end)
{
    return end <= now ? std::chrono::milliseconds(0)
                      : std::chrono::duration_cast<std::chrono::milliseconds>(end - now) +
                            std::chrono::milliseconds(1);
}

// The child started, made again after a start that stalled; none, with
// `run` saying why, when it could not be.
std::unique_ptr<Child> Started(const Request& request, Outcome& run)
{
    auto child = std::make_unique<Child>();
    for (int starts = 1; !child->Start(request, run); ++starts) {
        if (!child->Stalled() || starts == kStarts) {
            return nullptr;
        }
        run = Outcome{};
        child = std::make_unique<Child>();
    }
    return child;
}

}  // namespace

Outcome Launch(const Request& request)
{
    Outcome run;
    const std::unique_ptr<Child> child = Started(request, run);
    if (!child) {
        return run;
    }
    const Clock::time_point deadline = Clock::now() + request.limit;
    FolderWatch folder(request.confinement == Confinement::Run ? child->Folder() : std::filesystem::path());
    bool ended = false;
    Clock::time_point grace_end{};
    Stream stream = Stream::Out;
    std::string piece;
    bool within_caps = true;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (!ended && child->Ended()) {
            ended = true;
            grace_end = now + kLateOutputGrace;
        }
        if (ended) {
            // Every writer gone: nothing more can come.
            if (child->StreamsClosed() || child->NoneLeft() || now >= grace_end) {
                break;
            }
        } else if (now >= deadline) {
            run.hung = true;
            break;
        } else if (folder.Filled(now)) {
            run.filled_folder = true;
            break;
        }
        const auto wait = std::min<std::chrono::milliseconds>(child->StreamsClosed() ? kIdleWait : kPollWait,
                                                              Until(now, ended ? grace_end : deadline));
        piece.clear();
        if (child->Read(wait, stream, piece) && !Keep(run, request, stream, piece)) {
            within_caps = false;
            break;
        }
    }
    child->Stop();
    // What the pipes still hold: bounded, since every writer is gone.
    while (within_caps) {
        piece.clear();
        if (!child->Read(std::chrono::milliseconds(0), stream, piece)) {
            break;
        }
        within_caps = Keep(run, request, stream, piece);
    }
    child->Finish(run);
    return run;
}

Outcome RunProgram(const std::vector<std::string>& emulator, const std::string& program,
                   const std::vector<std::string>& args, Input input, Output output, size_t accepted,
                   std::chrono::milliseconds limit, size_t environment_growth)
{
    Request request;
    request.emulator = emulator;
    request.program = program;
    request.args = args;
    request.input = input;
    request.output = output;
    request.accepted = accepted;
    request.environment_growth = environment_growth;
    request.limit = limit;
    return Launch(request);
}

std::string FindOnPath(const std::string& name)
{
    std::string folders;
    if (name.empty() || !EnvironmentValue("PATH", folders)) {
        return "";
    }
#ifdef _WIN32
    const char separator = ';';
    const std::vector<std::string> suffixes = {"", ".exe"};
#else
    const char separator = ':';
    const std::vector<std::string> suffixes = {""};
#endif
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(separator, start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) {
            continue;
        }
        for (const std::string& suffix : suffixes) {
            const std::filesystem::path candidate = PathOf(folder) / PathOf(name + suffix);
            std::error_code error;
            if (!std::filesystem::is_regular_file(candidate, error)) {
                continue;
            }
#ifndef _WIN32
            if (access(candidate.c_str(), X_OK) != 0) {
                continue;
            }
#endif
            return TextOf(std::filesystem::absolute(candidate, error));
        }
    }
    return "";
}
