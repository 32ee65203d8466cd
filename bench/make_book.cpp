// Writes the generated books of the whole-process benchmarks (bench/commands.sh):
//   bench_make_book chapter N DIR   a chapter of N generated paragraphs, with Meta and Personaggi
//   bench_make_book play N DIR      the play book of N paragraphs (pictures, footer, checkpoints)
//   bench_make_book commands N FILE the text-mode commands of a session of N clicks
#include <cstdio>
#include <string>

#include "PlayBook.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s chapter|play|commands N PATH\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const int n = std::stoi(argv[2]);
    try {
        if (kind == "chapter")
            bivio::bench::WriteChapterBook(argv[3], n);
        else if (kind == "play")
            bivio::bench::WritePlayBook(argv[3], n, BIVIO_BUNDLED_BOOK);
        else if (kind == "commands")
            bivio::bench::WriteFile(argv[3], bivio::bench::PlayCommands(n));
        else
            return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
