// Makes every built-in resource and writes them as one C++ data file, each also as a file of its
// own for review, and a contact sheet of every picture at 1:1 with its name beneath.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "media/gen/contact_sheet.h"
#include "media/gen/mediagen.h"
#include "media/names.h"

namespace mediagen {
namespace {

const char* extension(media::Format format) {
    switch (format) {
        case media::Format::Gif: return ".gif";
        case media::Format::Jpeg: return ".jpg";
        case media::Format::Wave: return ".wav";
        case media::Format::Font: return ".ttf";
        case media::Format::IconSizes: return ".words";
    }
    return "";
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeIfChanged(const std::filesystem::path& path, const std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == content) return;  // keeps the data file's time, so nothing recompiles
    }
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

const Context::Emitted* findEmitted(const std::vector<Context::Emitted>& list, std::string_view name) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.name == name; });
    return it == list.end() ? nullptr : &*it;
}

// The bytes as string literals, which compilers read far faster than lists of numbers. Resource i
// at 1x is resource<i>; its picture at a larger scale s, where drawn, is resource<i>_<s>.
std::string dataFile(const Context& context, int largestScale) {
    std::ostringstream out;
    out << "// Made by nebulark_mediagen at build time. Do not edit.\n"
           "#include \"media/names.h\"\n\nnamespace media {\nnamespace {\n";
    const auto specs = media::resourceSpecs();
    auto literal = [&](const std::string& id, const Context::Emitted& e) {
        out << "// " << e.name << "\nalignas(16) constexpr char " << id << "[] =";
        static const char* hex = "0123456789abcdef";
        for (std::size_t at = 0; at < e.bytes.size(); ++at) {
            if (at % 64 == 0) out << "\n\"";
            const unsigned b = e.bytes[at];
            out << "\\x" << hex[b >> 4] << hex[b & 15];
            if (at % 64 == 63 || at + 1 == e.bytes.size()) out << "\"";
        }
        out << ";\nconstexpr std::size_t " << id << "Size = " << e.bytes.size() << ";\n";
    };
    for (std::size_t i = 0; i < specs.size(); ++i)
        literal("resource" + std::to_string(i), *findEmitted(context.emitted(), specs[i].name));
    for (int scale = 2; scale <= largestScale; ++scale)
        for (std::size_t i = 0; i < specs.size(); ++i)
            if (const auto* e = findEmitted(context.emittedAt(scale), specs[i].name))
                literal("resource" + std::to_string(i) + "_" + std::to_string(scale), *e);
    out << "\nstruct Bytes { const char* data; std::size_t size; };\n"
           "constexpr Bytes kBytes[]["
        << specs.size() << "] = {\n";
    for (int scale = 1; scale <= 3; ++scale) {
        out << "  {\n";
        for (std::size_t i = 0; i < specs.size(); ++i) {
            const std::string id = "resource" + std::to_string(i) + (scale == 1 ? "" : "_" + std::to_string(scale));
            const bool drawn =
                scale == 1 || (scale <= largestScale && findEmitted(context.emittedAt(scale), specs[i].name));
            out << (drawn ? "    {" + id + ", " + id + "Size},\n" : std::string("    {nullptr, 0},\n"));
        }
        out << "  },\n";
    }
    out << "};\n}  // namespace\n\n"
           "std::span<const std::uint8_t> resourceBytes(std::size_t index) { return resourceBytesAt(index, 1); }\n\n"
           "std::span<const std::uint8_t> resourceBytesAt(std::size_t index, int scale) {\n"
           "    if (scale < 1 || scale > 3) return {};\n"
           "    const Bytes& b = kBytes[scale - 1][index];\n"
           "    return {reinterpret_cast<const std::uint8_t*>(b.data), b.size};\n"
           "}\n\n}  // namespace media\n";
    return out.str();
}

}  // namespace

}  // namespace mediagen

int main(int argc, char** argv) {
    using namespace mediagen;
    std::filesystem::path source, out, font;
    int largestScale = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--largest-scale")
            largestScale = std::atoi(argv[i + 1]);
        else if (flag == "--source")
            source = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--font")
            font = argv[i + 1];
    }
    if (source.empty() || out.empty() || font.empty() || largestScale < 1 || largestScale > 3) {
        std::fprintf(
            stderr, "usage: nebulark_mediagen --source MEDIA_DIR --out DIR --font FONT_FILE [--largest-scale 1|2|3]\n");
        return 2;
    }
    try {
        Context context(source, font);
        runProducers(context, largestScale);
        context.emitBytes("label_font", readFile(font));

        std::string missing;
        for (const auto& spec : media::resourceSpecs()) {
            if (!context.has(spec.name)) missing += " " + std::string(spec.name);
            for (int scale = 2; scale <= largestScale; ++scale)
                if (isPicture(spec.name) && !findEmitted(context.emittedAt(scale), spec.name))
                    missing += " " + std::string(spec.name) + "@" + std::to_string(scale) + "x";
        }
        if (!missing.empty()) throw std::runtime_error("no producer made:" + missing);

        std::filesystem::create_directories(out / "files");
        for (const auto& e : context.emitted()) {
            const auto* spec = media::findSpec(e.name);
            writeIfChanged(out / "files" / (e.name + extension(spec->format)),
                           std::string(e.bytes.begin(), e.bytes.end()));
        }
        for (int scale = 2; scale <= largestScale; ++scale)
            for (const auto& e : context.emittedAt(scale))
                writeIfChanged(
                    out / "files" /
                        (e.name + "@" + std::to_string(scale) + "x" + extension(media::findSpec(e.name)->format)),
                    std::string(e.bytes.begin(), e.bytes.end()));
        for (const auto& file : context.extraFiles()) {
            std::filesystem::create_directories((out / file.relative).parent_path());
            writeIfChanged(out / file.relative, file.bytes);
        }
        writeContactSheet(context, out / "contact_sheet.png", largestScale);
        writeIfChanged(out / "media_data.cpp", dataFile(context, largestScale));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nebulark_mediagen: %s\n", error.what());
        return 1;
    }
    return 0;
}
