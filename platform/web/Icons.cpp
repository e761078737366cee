// Writes the game's icon at each size asked for into DIR/kubocvet-SIZE.argb, rows of 0xAARRGGBB
// pixels one after the other, for the page's build to wrap into pictures.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/IconPicture.h"

int main(int Argc, char** Argv)
{
    if (Argc < 3) {
        std::fprintf(stderr, "usage: Icons DIR SIZE...\n");
        return 2;
    }
    for (int I = 2; I < Argc; ++I) {
        const int Size = std::atoi(Argv[I]);
        if (Size < 4 || Size % 2 != 0) {
            std::fprintf(stderr, "Icons: %s is not an even size of 4 pixels or more\n", Argv[I]);
            return 2;
        }
        std::vector<std::uint32_t> Pixels(std::size_t(Size) * Size);
        IconPicture::Draw(Size, Pixels.data());
        const std::string Path = std::string(Argv[1]) + "/kubocvet-" + Argv[I] + ".argb";
        std::FILE* File = std::fopen(Path.c_str(), "wb");
        const bool Written = File != nullptr && std::fwrite(Pixels.data(), 4, Pixels.size(), File) == Pixels.size();
        if (File == nullptr || std::fclose(File) != 0 || !Written) {
            std::fprintf(stderr, "Icons: cannot write %s\n", Path.c_str());
            return 1;
        }
    }
    return 0;
}
