// A stand-in for a compiler, for a system where no real one runs (Windows
// programs under Wine): it takes a compiler's arguments, reads each source
// from the folder it was started in, as a compiler does, and "builds" the
// program named by PAR_VALEUR_FAKE_PROGRAM into the -o file. A source
// whose call of fonc has no ';' fails as g++ says so; one that holds
// FAKE_COMPILER_HANGS never ends.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    std::string out;
    std::string text;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if ((arg == "-o" || arg == "-x") && n + 1 < argc) {
            if (arg == "-o") {
                out = argv[n + 1];
            }
            ++n;
            continue;
        }
        std::ifstream source(arg, std::ios::binary);
        if (!source) {
            std::cerr << arg << ": fatal error: no such file\n";
            return 1;
        }
        const std::string code{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
        if (code.find("FAKE_COMPILER_HANGS") != std::string::npos) {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::hours(1));
            }
        }
        const size_t call = code.find("fonc(i)\n");
        if (call != std::string::npos) {
            std::cerr << arg << ": In function 'int main()':\n"
                      << arg << ":15:12: error: expected ';' before '}' token\n";
            return 1;
        }
        text += code;
    }
    const char* program = std::getenv("PAR_VALEUR_FAKE_PROGRAM");
    std::ifstream in(program == nullptr ? "" : program, std::ios::binary);
    std::ofstream built(out, std::ios::binary);
    built << in.rdbuf();
    return built && !text.empty() ? 0 : 1;
}
