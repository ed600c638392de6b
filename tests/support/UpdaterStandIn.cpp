// A stand-in for the companion updater in the update tests: a real
// executable (the program checks that the downloaded one is), which writes
// its arguments, separated by blanks, to "updater-args" beside itself and
// ends. The real updater would wait for the test process to close.
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string self = argc > 0 ? argv[0] : std::string();
    const std::string::size_type slash = self.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string(".") : self.substr(0, slash);
    std::ofstream out(folder + "/updater-args");
    for (int i = 1; i < argc; ++i)
        out << (i > 1 ? " " : "") << argv[i];
    out << '\n';
    return out ? 0 : 1;
}
