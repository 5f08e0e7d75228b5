// The main of the benchmark programs: build/bench/dormo_bench, started under the name of one of
// them (build/bench/bench_<name>, a hard link to it), runs that program's function of
// BenchCases.h. It includes nothing else of the program, so that it compiles in a moment.
#include <cstdio>
#include <cstring>

#include "BenchCases.h"

namespace {

struct BenchProgram
{
    const char* name;
    int (*run)(int argc, char** argv);
};

// Each program's name and its function, from the lists in CMakeLists.txt.
constexpr BenchProgram benchPrograms[] = {
#include "BenchPrograms.inc"
};

} // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 0 && argv[0] ? argv[0] : "";
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    for (const BenchProgram& program : benchPrograms) {
        if (std::strcmp(program.name, name) == 0)
            return program.run(argc, argv);
    }
    std::fprintf(stderr, "%s is no benchmark program: start one of its links in build/bench/:\n", name);
    for (const BenchProgram& program : benchPrograms)
        std::fprintf(stderr, "  %s\n", program.name);
    return 2;
}
