// Reads the compiled Windows resources (a .res file) and checks what a Windows build carries:
// the version record, the manifest and the icon group.
//
//   ResourceScriptCheck FILE.res VERSION
//
// Prints what it found and every fault; exits with 1 if there was one.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Shared by the three checks through Fault. main reads it once at the end, and a count above zero
// makes the exit code 1.
int Faults = 0;

// Reports and counts, but does not stop anything: the caller decides whether to return, skip an
// item or carry on, so one run can list several faults.
void Fault(const std::string& Text)
{
    std::cout << "FAULT: " << Text << '\n';
    ++Faults;
}

// Low byte first: the bytes 19 04 read as 0x0419. Access goes through at(), so an offset past the
// end raises std::out_of_range, which main reports as a malformed file. That is why callers can
// read fields without testing the length first.
std::uint32_t Read16(const TBytes& B, std::size_t At) { return std::uint32_t(B.at(At) | B.at(At + 1) << 8); }
std::uint32_t Read32(const TBytes& B, std::size_t At) { return Read16(B, At) | Read16(B, At + 2) << 16; }
// Rounds an offset up to a multiple of four and leaves an aligned one alone: 5 becomes 8, 8 stays
// 8.
std::size_t Align4(std::size_t At) { return (At + 3) & ~std::size_t(3); }

std::string ToUtf8(const std::u16string& Text)
{
    std::string Out;
    for (char16_t C : Text) {   // the record's strings have no surrogate pairs
        if (C < 0x80) {
            Out += char(C);
        } else if (C < 0x800) {
            // For U+041A, 0x41A >> 6 is 0x10 and the low six bits are 0x1A, which gives the bytes
            // D0 9A.
            Out += char(0xC0 | C >> 6);
            Out += char(0x80 | (C & 0x3F));
        } else {
            // Three bytes for the rest: U+2013 becomes E2 80 93.
            Out += char(0xE0 | C >> 12);
            Out += char(0x80 | (C >> 6 & 0x3F));
            Out += char(0x80 | (C & 0x3F));
        }
    }
    return Out;
}

// Code page 1251 holds ASCII, the Cyrillic alphabet and a few dozen signs; a string with any
// other character would come out garbled on a system that reads the record in that code page.
bool FitsCodePage1251(char16_t C)
{
    static const std::set<char16_t> Signs{
        0x00A0, 0x00A4, 0x00A6, 0x00A7, 0x00A9, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00B0, 0x00B1,
        0x00B5, 0x00B6, 0x00B7, 0x00BB, 0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407,
        0x0408, 0x0409, 0x040A, 0x040B, 0x040C, 0x040E, 0x040F, 0x0451, 0x0452, 0x0453, 0x0454,
        0x0455, 0x0456, 0x0457, 0x0458, 0x0459, 0x045A, 0x045B, 0x045C, 0x045E, 0x045F, 0x0490,
        0x0491, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020, 0x2021,
        0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2116, 0x2122};
    return C < 0x80 || (C >= 0x0410 && C <= 0x044F) || Signs.count(C) != 0;
}

// -- The .res file: a row of resources, each a header and its data ---------------------------

struct TResource {
    // Type and Name are 0 when the file stores them as strings, so the nonzero numbers that the
    // checks pass to Find cannot match such a resource.
    std::uint32_t Type, Name, Language;
    TBytes Data;
};

// A type or name is a number (0xFFFF, then the number) or a string; only numbers are used here.
std::uint32_t ReadId(const TBytes& B, std::size_t& At)
{
    // At is advanced past whichever form was read, because the name follows the type directly and
    // has no offset of its own.
    if (Read16(B, At) == 0xFFFF) {
        const std::uint32_t Id = Read16(B, At + 2);
        At += 4;
        return Id;
    }
    while (Read16(B, At) != 0)
        At += 2;
    At += 2;
    return 0;   // named: not one of ours
}

// Walks the entries in file order. Each begins with its data size and header size, followed by
// type, name, padding to four bytes and the fixed fields. The data is located through HeaderSize,
// not through the end of the fields read here, so header fields after the language are skipped.
std::vector<TResource> ReadResources(const TBytes& B)
{
    std::vector<TResource> Resources;
    std::size_t At = 0;
    while (At + 8 <= B.size()) {
        const std::uint32_t DataSize = Read32(B, At), HeaderSize = Read32(B, At + 4);
        std::size_t Field = At + 8;
        TResource R;
        R.Type = ReadId(B, Field);
        R.Name = ReadId(B, Field);
        Field = Align4(Field);
        R.Language = Read16(B, Field + 6);   // after the data version and the memory flags
        const std::size_t DataAt = At + HeaderSize;
        if (DataAt + DataSize > B.size())
            throw std::out_of_range("a resource runs past the end of the file");
        R.Data.assign(B.begin() + std::ptrdiff_t(DataAt), B.begin() + std::ptrdiff_t(DataAt + DataSize));
        if (DataSize != 0 || R.Type != 0)   // the file opens with an empty entry
            Resources.push_back(std::move(R));
        // DataSize leaves out the padding that follows the data. An entry at 32 with a 32-byte
        // header and 5 bytes of data ends at 69, and the next one starts at 72.
        At = Align4(DataAt + DataSize);
    }
    return Resources;
}

// Returns the first match whatever its language, which is why the version check tests the language
// separately. The pointer leads into the vector and holds only while that vector is left
// unchanged.
const TResource* Find(const std::vector<TResource>& Resources, std::uint32_t Type, std::uint32_t Name)
{
    for (const TResource& R : Resources)
        if (R.Type == Type && R.Name == Name)
            return &R;
    return nullptr;
}

// -- The version record: a tree of blocks, each with a key, a value and children --------------

struct TBlock {
    std::u16string Key;
    bool IsText = false;
    TBytes Value;            // raw bytes for binary values
    std::u16string Text;     // for text values, without the closing zero
    std::vector<TBlock> Children;
};

// Reads one block and, by recursion, everything nested in it. At is an offset into the whole
// record, not into the parent block, so Align4 gives the right boundaries at every depth. Length
// covers the block's header, key, value and children; the sizes and the text flag take the first
// six bytes, and the key starts right after them.
TBlock ReadBlock(const TBytes& B, std::size_t At)
{
    const std::size_t Length = Read16(B, At), ValueLength = Read16(B, At + 2);
    const std::size_t End = At + Length;
    TBlock Block;
    Block.IsText = Read16(B, At + 4) == 1;
    std::size_t P = At + 6;
    while (Read16(B, P) != 0) {
        Block.Key += char16_t(Read16(B, P));
        P += 2;
    }
    P = Align4(P + 2);
    // A text value's length counts characters, its closing zero included; a binary one's, bytes.
    const std::size_t ValueBytes = Block.IsText ? ValueLength * 2 : ValueLength;
    if (P + ValueBytes > End)
        throw std::out_of_range("a value runs past its block");
    if (Block.IsText) {
        // Zeros are dropped wherever they stand, so the closing one never reaches Text and
        // comparisons with plain strings work.
        for (std::size_t I = 0; I < ValueLength; ++I)
            if (const char16_t C = char16_t(Read16(B, P + 2 * I)); C != 0)
                Block.Text += C;
    } else {
        Block.Value.assign(B.begin() + std::ptrdiff_t(P), B.begin() + std::ptrdiff_t(P + ValueBytes));
    }
    P = Align4(P + ValueBytes);
    // A child's own length excludes the padding after it, so the step is rounded up: a child at 40
    // with length 33 ends at 73 and its sibling starts at 76.
    while (P < End) {
        Block.Children.push_back(ReadBlock(B, P));
        P = Align4(P + Read16(B, P));
    }
    return Block;
}

// Looks at direct children only. The result points into Parent, so the tree must outlive it.
const TBlock* Child(const TBlock& Parent, const std::u16string& Key)
{
    for (const TBlock& C : Parent.Children)
        if (C.Key == Key)
            return &C;
    return nullptr;
}

std::string VersionText(std::uint32_t Ms, std::uint32_t Ls)
{
    return std::to_string(Ms >> 16) + '.' + std::to_string(Ms & 0xFFFF) + '.' + std::to_string(Ls >> 16)
           + '.' + std::to_string(Ls & 0xFFFF);
}

// Checks the binary fixed part first, then the translation, then the strings. A missing record, a
// bad fixed part or a wrong string table ends the check, since the later steps read from them;
// other faults let it continue.
void CheckVersionRecord(const std::vector<TResource>& Resources, const std::string& Version)
{
    const TResource* R = Find(Resources, 16, 1);
    if (!R) {
        Fault("no version record (type 16, name 1)");
        return;
    }
    if (R->Language != 0x0419)
        Fault("the version record is tagged with language " + std::to_string(R->Language) + ", not Russian (0x0419)");
    const TBlock Root = ReadBlock(R->Data, 0);
    // The size test comes before the signature is read, and it also guarantees that the fixed
    // offsets up to 36 used below lie inside the value.
    if (Root.Key != u"VS_VERSION_INFO" || Root.Value.size() != 52 || Read32(Root.Value, 0) != 0xFEEF04BD) {
        Fault("the version record does not open with its fixed part");
        return;
    }
    const std::string FileVersion = VersionText(Read32(Root.Value, 8), Read32(Root.Value, 12));
    const std::string ProductVersion = VersionText(Read32(Root.Value, 16), Read32(Root.Value, 20));
    std::cout << "fixed file version " << FileVersion << ", product version " << ProductVersion << '\n';
    if (FileVersion != Version || ProductVersion != Version)
        Fault("the fixed versions are not " + Version);
    if (Read32(Root.Value, 32) != 0x40004 || Read32(Root.Value, 36) != 1)
        Fault("the record does not describe an application for 32-bit Windows on NT");

    // Stays null if either level is absent, so one test below covers a missing block and a wrong
    // value alike.
    const TBlock* Translation = nullptr;
    if (const TBlock* Var = Child(Root, u"VarFileInfo"))
        Translation = Child(*Var, u"Translation");
    if (!Translation || Translation->Value.size() != 4 || Read16(Translation->Value, 0) != 0x0419
        || Read16(Translation->Value, 2) != 1251)
        Fault("the translation is not Russian (0x0419) in code page 1251");

    const TBlock* Strings = Child(Root, u"StringFileInfo");
    // The key spells both halves in hexadecimal: 0419 is the language and 04E3 is 1251, the pair
    // that the translation must also give.
    if (!Strings || Strings->Children.size() != 1 || Strings->Children[0].Key != u"041904E3") {
        Fault("the strings are not in exactly one table, 041904E3 (Russian, code page 1251)");
        return;
    }
    std::map<std::string, std::u16string> Values;
    for (const TBlock& S : Strings->Children[0].Children) {
        Values[ToUtf8(S.Key)] = S.Text;
        std::cout << "  " << ToUtf8(S.Key) << " = \"" << ToUtf8(S.Text) << "\"\n";
        for (char16_t C : S.Text)
            if (!FitsCodePage1251(C)) {
                // Four hexadecimal digits are enough for a char16_t, and the closing zero fits
                // too. The break after the report limits each string to one such fault.
                char Code[8];
                std::snprintf(Code, sizeof Code, "%04X", unsigned(C));
                Fault(ToUtf8(S.Key) + " holds U+" + Code + ", which code page 1251 lacks");
                break;
            }
    }
    // An absent Value and a given one are different demands: std::nullopt accepts whatever text is
    // not empty, while a given string must match exactly.
    struct TExpected {
        const char* Key;
        std::optional<std::string> Value;   // none: any text but an empty one
    };
    const TExpected Expected[] = {
        {"ProductName", "Кубоцвет"},
        {"FileDescription", "Кубоцвет  (цветная линия из 5 квадратов)"},
        {"FileVersion", Version},
        {"ProductVersion", Version},
        {"Comments", ""},
        {"CompanyName", std::nullopt},
        {"InternalName", std::nullopt},
        {"OriginalFilename", std::nullopt},
    };
    for (const TExpected& E : Expected) {
        const auto It = Values.find(E.Key);
        if (It == Values.end())
            Fault(std::string("no ") + E.Key);
        else if (E.Value && ToUtf8(It->second) != *E.Value)
            Fault(std::string(E.Key) + " is \"" + ToUtf8(It->second) + "\", not \"" + *E.Value + '"');
        else if (!E.Value && It->second.empty())
            Fault(std::string(E.Key) + " is empty");
    }
    // A missing name has been reported by the loop above, so only a present one is tested here.
    if (const auto It = Values.find("OriginalFilename");
        It != Values.end() && !ToUtf8(It->second).ends_with(".exe"))
        Fault("OriginalFilename names no program file");
}

// -- The manifest ------------------------------------------------------------------------------

void CheckManifest(const std::vector<TResource>& Resources)
{
    const TResource* R = Find(Resources, 24, 1);
    if (!R) {
        Fault("no manifest (type 24, name 1)");
        return;
    }
    const std::string Xml(R->Data.begin(), R->Data.end());
    if (!Xml.starts_with("<?xml"))
        Fault("the manifest does not open with an XML declaration");
    if (Xml.find(R"(<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">)") == std::string::npos)
        Fault("the manifest's root is not a version 1.0 assembly");
    std::smatch Match;
    // Whitespace between the tags is free, but the identity must be a self-closing element and the
    // only content. The group captures its attributes as one text, which is split into pairs
    // below.
    const std::regex Dependency(
        R"(<dependency>\s*<dependentAssembly>\s*<assemblyIdentity\s([^>]*)/>\s*</dependentAssembly>\s*</dependency>)");
    if (!std::regex_search(Xml, Match, Dependency)) {
        Fault("the manifest declares no dependent assembly");
        return;
    }
    const std::string Attributes = Match[1];
    const std::map<std::string, std::string> Expected{
        {"type", "win32"},
        {"name", "Microsoft.Windows.Common-Controls"},
        {"version", "6.0.0.0"},
        {"processorArchitecture", "*"},
        {"publicKeyToken", "6595b64144ccf1df"},
        {"language", "*"},
    };
    std::map<std::string, std::string> Found;
    const std::regex Attribute(R"re(([A-Za-z]+)="([^"]*)")re");
    for (auto It = std::sregex_iterator(Attributes.begin(), Attributes.end(), Attribute);
         It != std::sregex_iterator(); ++It)
        Found[(*It)[1]] = (*It)[2];
    // Indexing adds an empty entry for an absent name or version. The comparison still fails then,
    // as Expected has text for both; it also fails on an extra attribute.
    std::cout << "manifest asks for " << Found["name"] << ' ' << Found["version"] << '\n';
    if (Found != Expected)
        Fault("the dependent assembly is not the common controls 6.0.0.0 for any processor and language");
}

// -- The icon ----------------------------------------------------------------------------------

void CheckIcon(const std::vector<TResource>& Resources)
{
    const TResource* Group = Find(Resources, 14, 1);
    if (!Group) {
        Fault("no icon group (type 14, name 1)");
        return;
    }
    const TBytes& G = Group->Data;
    const std::size_t Count = Read16(G, 4);
    std::map<int, int> BitsBySize;
    for (std::size_t I = 0; I < Count; ++I) {
        // A 6-byte header, then 14 bytes an entry: the third entry (I = 2) starts at 34. Within
        // it, width and height are at 0 and 1, bits at 6, data size at 8 and the image's resource
        // name at 12.
        const std::size_t E = 6 + 14 * I;
        // The width is a single byte, which cannot hold 256, so 0 stands for it.
        const int Size = G.at(E) == 0 ? 256 : G.at(E);
        const int Bits = int(Read16(G, E + 6));
        const TResource* Image = Find(Resources, 3, Read16(G, E + 12));
        if (G.at(E + 1) != G.at(E))
            Fault("icon image " + std::to_string(I) + " is not square");
        // An image skipped here is not recorded in BitsBySize either, so its size can also show up
        // as missing in the final comparison.
        if (!Image || Image->Data.size() != Read32(G, E + 8)) {
            Fault("the " + std::to_string(Size) + "-pixel image is missing or not the size its entry gives");
            continue;
        }
        // Each image is a bitmap with its own header: twice the height, for the mask.
        const TBytes& D = Image->Data;
        // For 48 pixels at 32 bits the header must give 40, 48, 96 and 32.
        if (Read32(D, 0) != 40 || Read32(D, 4) != std::uint32_t(Size) || Read32(D, 8) != std::uint32_t(2 * Size)
            || int(Read16(D, 14)) != Bits)
            Fault("the " + std::to_string(Size) + "-pixel bitmap disagrees with its entry");
        // emplace keeps the first image of a size and refuses the second, which is how duplicates
        // are noticed.
        if (!BitsBySize.emplace(Size, Bits).second)
            Fault("two images of " + std::to_string(Size) + " pixels");
    }
    std::cout << "icon images:";
    for (const auto& [Size, Bits] : BitsBySize)
        std::cout << ' ' << Size << '/' << Bits;
    std::cout << " (pixels/bits per pixel)\n";
    const std::map<int, int> Expected{{16, 32}, {20, 32}, {22, 32}, {24, 32}, {32, 8}, {40, 32},
                                      {48, 32}, {60, 32}, {64, 32}, {96, 32}, {128, 32}};
    if (BitsBySize != Expected)
        Fault("the icon does not hold the eleven sizes, 32 pixels in 256 colours and the rest in 32-bit colour");
}

}  // namespace

// Exits with 2 when the arguments are wrong or the file cannot be read, so that this differs from
// 1, a file that was read and found faulty.
int main(int Argc, char** Argv)
{
    if (Argc != 3) {
        std::cerr << "usage: ResourceScriptCheck FILE.res VERSION\n";
        return 2;
    }
    std::ifstream File(Argv[1], std::ios::binary);
    const TBytes Bytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    if (!File.good() && !File.eof()) {
        std::cerr << "cannot read " << Argv[1] << '\n';
        return 2;
    }
    // A read past the end abandons the remaining checks, but the faults counted before it stand
    // and this one is added to them.
    try {
        const std::vector<TResource> Resources = ReadResources(Bytes);
        CheckVersionRecord(Resources, Argv[2]);
        CheckManifest(Resources);
        CheckIcon(Resources);
    } catch (const std::out_of_range& Error) {
        Fault(std::string("the file is malformed: ") + Error.what());
    }
    std::cout << (Faults == 0 ? "resources are as they should be\n" : "") << std::flush;
    return Faults == 0 ? 0 : 1;
}
