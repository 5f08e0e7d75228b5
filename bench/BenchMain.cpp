// The main of one benchmark program: DORMO_BENCH_RUN names its function in BenchCases.h. It is
// compiled once per program, so it includes nothing but that header.
#include "BenchCases.h"

int main(int argc, char** argv)
{
    return DORMO_BENCH_RUN(argc, argv);
}
