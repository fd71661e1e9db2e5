// What each system provides for a launch (run.cpp holds the run itself): a
// child, i.e. the program or compiler started with its streams attached,
// in its working folder, together with every process it starts. One
// implementation per system family: launcher_posix.cpp, launcher_windows.cpp.
#ifndef PAR_VALEUR_CHECKER_RUN_H
#define PAR_VALEUR_CHECKER_RUN_H

#include "launcher.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Child {
public:
    Child();
    // Ends every process of the run that is left, closes the streams and
    // removes the working folder if it was the run's own.
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Makes the folder and the streams and starts the program. On failure,
    // returns false with `run` saying why: started false (the program could
    // not be started), or checker_failed, with `error`.
    bool Start(const Request& request, Outcome& run);

    // Start failed because the child never reached the program: nothing
    // of it ran, so it may be started again, by a new Child.
    [[nodiscard]] bool Stalled() const;

    // Waits at most `wait` for bytes on a stream that is still open, and
    // reads what one read gives into `piece`, saying which stream it came
    // from. false: nothing came.
    bool Read(std::chrono::milliseconds wait, Stream& stream, std::string& piece);

    // Every stream that the checker reads has reached its end, or there is
    // none. A datagram socket has no end: it is open until the run stops.
    [[nodiscard]] bool StreamsClosed() const;

    // The program itself has ended (and is waited for).
    bool Ended();

    // No process of the run is left, the program's children included.
    bool NoneLeft();

    // Ends every process of the run and waits for them.
    void Stop();

    // The run's own folder, or empty for a build in the student's folder.
    [[nodiscard]] std::filesystem::path Folder() const;

    // Once stopped: how the program ended (exited, status, code), and what
    // it wrote to a file, if its output was one.
    void Finish(Outcome& run);

private:
    struct State;
    std::unique_ptr<State> state_;
};

#endif
