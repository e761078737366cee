/*
 * Turns a drawn catalogue of figures into a table of shapes at compile time and picks the next
 * figure from it. The drawing is parsed into Shapes, a static assertion then proves each entry
 * well formed, and FigureShapes serves entries by kind and rotation. ChooseNextFigure uses that
 * lookup to fill the shared next-figure variables.
 */
#include "rules/Figures.h"

#include <cassert>
#include <string_view>

#include "platform/RunTime.h"
#include "rules/Well.h"

namespace {

// Four lines a kind, shape row 1 at the top; rotations 1 … 4 from left to right.
constexpr std::string_view Catalogue[7][4] = {
    {"##.. .#.. ##.. .#..",     // kind 1
     ".##. ##.. .##. ##..",
     ".... #... .... #...",
     ".... .... .... ...."},
    {".##. #... .##. #...",     // kind 2
     "##.. ##.. ##.. ##..",
     ".... .#.. .... .#..",
     ".... .... .... ...."},
    {".#.. .#.. .... .#..",     // kind 3
     "###. .##. ###. ##..",
     ".... .#.. .#.. .#..",
     ".... .... .... ...."},
    {".... .#.. .... .#..",     // kind 4
     "#### .#.. #### .#..",
     ".... .#.. .... .#..",
     ".... .#.. .... .#.."},
    {"##.. ##.. ##.. ##..",     // kind 5
     "##.. ##.. ##.. ##..",
     ".... .... .... ....",
     ".... .... .... ...."},
    {"##.. ..#. #... ###.",     // kind 6
     ".#.. ###. #... #...",
     ".#.. .... ##.. ....",
     ".... .... .... ...."},
    {"##.. ###. .#.. #...",     // kind 7
     "#... ..#. .#.. ###.",
     "#... .... ##.. ....",
     ".... .... .... ...."},
};

using TShapeTable = std::array<std::array<TFigureShape, 4>, 7>;

// Each rotation takes four characters and a space, hence the step of 5: in the second line of kind
// 6, the third rotation's first column is character 10, a '#', so its byte is 1.
constexpr TShapeTable ReadCatalogue()
{
    TShapeTable Shapes{};
    for (int Kind = 0; Kind < 7; ++Kind)
        for (int Line = 0; Line < 4; ++Line)
            for (int Rotation = 0; Rotation < 4; ++Rotation)
                for (int Column = 0; Column < 4; ++Column)
                    Shapes[Kind][Rotation].Bytes[Line][Column] =
                        Catalogue[Kind][Line][Rotation * 5 + Column] == '#' ? 1 : 0;
    return Shapes;
}

constexpr TShapeTable Shapes = ReadCatalogue();

// Runs in the compiler, so a slip in the drawing stops the build.
constexpr bool EveryShapeHasFourSquares()
{
    for (const auto& Kind : Shapes)
        for (const TFigureShape& Shape : Kind) {
            int Count = 0;
            for (const auto& Row : Shape.Bytes)
                for (std::uint8_t Byte : Row) {
                    if (Byte > 1)
                        return false;
                    Count += Byte;
                }
            if (Count != 4)
                return false;
        }
    return true;
}

static_assert(EveryShapeHasFourSquares(), "every figure in the catalogue is four bytes of 1, the rest 0");

} // namespace

// Shifts both numbers to zero-based indexes. The reference is to static data and stays valid.
const TFigureShape& FigureShapes(int Kind, int Rotation)
{
    assert(Kind >= 1 && Kind <= 7 && Rotation >= 1 && Rotation <= 4 && "kinds are 1 … 7, rotations 1 … 4");
    return Shapes[Kind - 1][Rotation - 1];
}

void ChooseNextFigure()
{
    // The order of the three draws matters: changing it would give other figures from the same
    // generator state.
    NextKind = Random(7) + 1;
    NextRotation = Random(4) + 1;
    NextShape = FigureShapes(NextKind, NextRotation);
    NextColor = FigureColors[Random(4)];
}
