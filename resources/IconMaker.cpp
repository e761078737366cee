// Draws the application icon pixel by pixel at each size asked for, so that no size is a
// scaled copy of another: kubocvet-N.png for every size N and kubocvet.ico holding them all.
//
//   IconMaker OUTPUT_DIR SIZE...
//
// The picture is the one the program draws for its window (resources/IconPicture.h). The output
// depends on nothing but the sizes, byte for byte, so the committed files can be compared with
// a fresh run. The pictures are drawn here; their compression and checksums are zlib's, and
// the icon file, a header and a directory of bitmaps, is written here too.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <zlib.h>

#include "resources/IconPicture.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

struct TRgba {
    std::uint8_t R, G, B, A;
    bool operator==(const TRgba&) const = default;
};

// The one image that Windows' 256-colour displays pick; every other is 32-bit with alpha.
constexpr int PalettisedSize = 32;

struct TPicture {
    int Size;
    std::vector<TRgba> Pixels;   // row by row from the top
    const TRgba& At(int X, int Y) const { return Pixels[std::size_t(Y) * std::size_t(Size) + std::size_t(X)]; }
};

// The very pixels the program draws for its window.
TPicture DrawIcon(int Size)
{
    std::vector<std::uint32_t> Argb(std::size_t(Size) * std::size_t(Size));
    IconPicture::Draw(Size, Argb.data());
    TPicture Picture{Size, {}};
    Picture.Pixels.reserve(Argb.size());
    for (std::uint32_t P : Argb)
        Picture.Pixels.push_back({std::uint8_t(P >> 16), std::uint8_t(P >> 8), std::uint8_t(P), std::uint8_t(P >> 24)});
    return Picture;
}

// -- PNG ---------------------------------------------------------------------------------------

void PutBigEndian32(TBytes& Out, std::uint32_t Value)
{
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        Out.push_back(std::uint8_t(Value >> Shift));
}

// The whole image in one zlib stream at the highest level, so that a run gives the same bytes
// wherever the same zlib does.
TBytes ZlibCompress(const TBytes& Data)
{
    uLongf Length = compressBound(uLong(Data.size()));
    TBytes Out(Length);
    if (compress2(Out.data(), &Length, Data.data(), uLong(Data.size()), Z_BEST_COMPRESSION) != Z_OK) {
        std::cerr << "IconMaker: zlib could not compress a picture\n";
        std::exit(1);
    }
    Out.resize(Length);
    return Out;
}

void PutChunk(TBytes& Png, const char (&Type)[5], const TBytes& Data)
{
    PutBigEndian32(Png, std::uint32_t(Data.size()));
    const std::size_t Start = Png.size();
    Png.insert(Png.end(), Type, Type + 4);
    Png.insert(Png.end(), Data.begin(), Data.end());
    PutBigEndian32(Png, std::uint32_t(crc32(0, Png.data() + Start, uInt(Png.size() - Start))));
}

// 8-bit RGBA, no filtering, no gamma or time chunks: the bytes depend on the pixels alone.
TBytes EncodePng(const TPicture& Picture)
{
    TBytes Raw;
    Raw.reserve(std::size_t(1 + Picture.Size * 4) * std::size_t(Picture.Size));
    for (int Y = 0; Y < Picture.Size; ++Y) {
        Raw.push_back(0);
        for (int X = 0; X < Picture.Size; ++X) {
            const TRgba& P = Picture.At(X, Y);
            Raw.insert(Raw.end(), {P.R, P.G, P.B, P.A});
        }
    }
    TBytes Header;
    PutBigEndian32(Header, std::uint32_t(Picture.Size));
    PutBigEndian32(Header, std::uint32_t(Picture.Size));
    Header.insert(Header.end(), {8, 6, 0, 0, 0});   // depth 8, RGBA, deflate, no filter, no interlace

    TBytes Png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(Png, "IHDR", Header);
    PutChunk(Png, "IDAT", ZlibCompress(Raw));
    PutChunk(Png, "IEND", {});
    return Png;
}

// -- ICO ---------------------------------------------------------------------------------------

void PutLittleEndian(TBytes& Out, std::uint32_t Value, int Bytes)
{
    for (int I = 0; I < Bytes; ++I)
        Out.push_back(std::uint8_t(Value >> (8 * I)));
}

// A device-independent bitmap as icons keep it: the header gives twice the height, the colour
// rows come bottom-up, then a one-bit mask that is set where the picture is transparent.
TBytes EncodeIconBitmap(const TPicture& Picture, bool Palettised)
{
    const int N = Picture.Size;
    std::vector<TRgba> Palette;
    std::vector<std::uint8_t> Indices;
    if (Palettised) {
        Palette.push_back({0, 0, 0, 0});   // what the mask hides is black
        for (const TRgba& P : Picture.Pixels) {
            std::size_t K = 0;
            if (P.A != 0) {
                const TRgba Entry{P.R, P.G, P.B, 0};
                K = std::size_t(std::find(Palette.begin() + 1, Palette.end(), Entry) - Palette.begin());
                if (K == Palette.size())
                    Palette.push_back(Entry);
            }
            if (Palette.size() > 256) {
                std::cerr << "IconMaker: more than 256 colours in the " << N << "-pixel picture\n";
                std::exit(1);
            }
            Indices.push_back(std::uint8_t(K));
        }
        Palette.resize(256, TRgba{0, 0, 0, 0});
    }
    const int ColorRowBytes = Palettised ? (N + 3) / 4 * 4 : N * 4;
    const int MaskRowBytes = (N + 31) / 32 * 4;

    TBytes Out;
    PutLittleEndian(Out, 40, 4);                          // header size
    PutLittleEndian(Out, std::uint32_t(N), 4);
    PutLittleEndian(Out, std::uint32_t(2 * N), 4);        // colour rows and mask rows
    PutLittleEndian(Out, 1, 2);                           // planes
    PutLittleEndian(Out, Palettised ? 8 : 32, 2);         // bits per pixel
    PutLittleEndian(Out, 0, 4);                           // uncompressed
    PutLittleEndian(Out, std::uint32_t((ColorRowBytes + MaskRowBytes) * N), 4);
    PutLittleEndian(Out, 0, 4);
    PutLittleEndian(Out, 0, 4);
    PutLittleEndian(Out, 0, 4);                           // colours used: all the bit count allows
    PutLittleEndian(Out, 0, 4);
    for (const TRgba& C : Palette)
        Out.insert(Out.end(), {C.B, C.G, C.R, 0});
    for (int Y = N - 1; Y >= 0; --Y) {
        const std::size_t RowStart = Out.size();
        for (int X = 0; X < N; ++X) {
            const TRgba& P = Picture.At(X, Y);
            if (Palettised)
                Out.push_back(Indices[std::size_t(Y) * std::size_t(N) + std::size_t(X)]);
            else
                Out.insert(Out.end(), {P.B, P.G, P.R, P.A});
        }
        Out.resize(RowStart + std::size_t(ColorRowBytes), 0);
    }
    for (int Y = N - 1; Y >= 0; --Y) {
        TBytes Row(std::size_t(MaskRowBytes), 0);
        for (int X = 0; X < N; ++X)
            if (Picture.At(X, Y).A == 0)
                Row[std::size_t(X / 8)] |= std::uint8_t(0x80 >> (X % 8));
        Out.insert(Out.end(), Row.begin(), Row.end());
    }
    return Out;
}

TBytes EncodeIco(const std::vector<TPicture>& Pictures)
{
    std::vector<TBytes> Images;
    for (const TPicture& Picture : Pictures)
        Images.push_back(EncodeIconBitmap(Picture, Picture.Size == PalettisedSize));

    TBytes Out;
    PutLittleEndian(Out, 0, 2);
    PutLittleEndian(Out, 1, 2);   // an icon, not a cursor
    PutLittleEndian(Out, std::uint32_t(Pictures.size()), 2);
    std::uint32_t Offset = std::uint32_t(6 + 16 * Pictures.size());
    for (std::size_t I = 0; I < Pictures.size(); ++I) {
        const int N = Pictures[I].Size;
        const bool Palettised = N == PalettisedSize;
        Out.push_back(std::uint8_t(N == 256 ? 0 : N));
        Out.push_back(std::uint8_t(N == 256 ? 0 : N));
        Out.push_back(0);   // colour count: 0 for 256 colours and more
        Out.push_back(0);
        PutLittleEndian(Out, 1, 2);
        PutLittleEndian(Out, Palettised ? 8 : 32, 2);
        PutLittleEndian(Out, std::uint32_t(Images[I].size()), 4);
        PutLittleEndian(Out, Offset, 4);
        Offset += std::uint32_t(Images[I].size());
    }
    for (const TBytes& Image : Images)
        Out.insert(Out.end(), Image.begin(), Image.end());
    return Out;
}

bool WriteFile(const std::string& Path, const TBytes& Bytes)
{
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    File.close();
    if (!File) {
        std::cerr << "IconMaker: cannot write " << Path << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int Argc, char** Argv)
{
    if (Argc < 3) {
        std::cerr << "usage: IconMaker OUTPUT_DIR SIZE...\n";
        return 2;
    }
    const std::string Dir = Argv[1];
    std::vector<TPicture> Pictures;
    for (int I = 2; I < Argc; ++I) {
        char* End = nullptr;
        const long Size = std::strtol(Argv[I], &End, 10);
        // Two squares across must divide the picture evenly, or the sizes would not be crisp.
        if (*End != '\0' || Size < 4 || Size > 256 || Size % 2 != 0) {
            std::cerr << "IconMaker: " << Argv[I] << " is not an even size of 4 … 256 pixels\n";
            return 2;
        }
        Pictures.push_back(DrawIcon(int(Size)));
    }
    for (const TPicture& Picture : Pictures)
        if (!WriteFile(Dir + "/kubocvet-" + std::to_string(Picture.Size) + ".png", EncodePng(Picture)))
            return 1;
    return WriteFile(Dir + "/kubocvet.ico", EncodeIco(Pictures)) ? 0 : 1;
}
