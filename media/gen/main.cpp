// Makes every built-in resource and writes them as one C++ data file, each also as a file of its
// own for review, and a contact sheet of every picture at 1:1 with its name beneath.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "media/gen/contact_sheet.h"
#include "media/gen/mediagen.h"
#include "media/names.h"

namespace mediagen {
namespace {

std::map<std::string, Producer>& producers() {
    static std::map<std::string, Producer> all;
    return all;
}

const char* extension(media::Format format) {
    switch (format) {
        case media::Format::Gif: return ".gif";
        case media::Format::Jpeg: return ".jpg";
        case media::Format::Png: return ".png";
        case media::Format::Wave: return ".wav";
        case media::Format::Font: return ".ttf";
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

// The bytes as string literals, which compilers read far faster than lists of numbers.
std::string dataFile(const Context& context) {
    std::ostringstream out;
    out << "// Made by nebulark_mediagen at build time. Do not edit.\n"
           "#include \"media/names.h\"\n\nnamespace media {\nnamespace {\n";
    const auto specs = media::resourceSpecs();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const auto& e = *std::find_if(context.emitted().begin(), context.emitted().end(),
                                      [&](const auto& item) { return item.name == specs[i].name; });
        out << "// " << e.name << "\nalignas(16) constexpr char resource" << i << "[] =";
        static const char* hex = "0123456789abcdef";
        for (std::size_t at = 0; at < e.bytes.size(); ++at) {
            if (at % 64 == 0) out << "\n\"";
            const unsigned b = e.bytes[at];
            out << "\\x" << hex[b >> 4] << hex[b & 15];
            if (at % 64 == 63 || at + 1 == e.bytes.size()) out << "\"";
        }
        out << ";\nconstexpr std::size_t resource" << i << "Size = " << e.bytes.size() << ";\n";
    }
    out << "\nstruct Bytes { const char* data; std::size_t size; };\n"
           "constexpr Bytes kBytes[] = {\n";
    for (std::size_t i = 0; i < specs.size(); ++i) out << "  {resource" << i << ", resource" << i << "Size},\n";
    out << "};\n}  // namespace\n\n"
           "std::span<const std::uint8_t> resourceBytes(std::size_t index) {\n"
           "    return {reinterpret_cast<const std::uint8_t*>(kBytes[index].data), kBytes[index].size};\n"
           "}\n\n}  // namespace media\n";
    return out.str();
}

}  // namespace

int registerProducer(const char* name, Producer producer) {
    producers()[name] = producer;
    return 0;
}

}  // namespace mediagen

int main(int argc, char** argv) {
    using namespace mediagen;
    std::filesystem::path source, out, font;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--source")
            source = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--font")
            font = argv[i + 1];
    }
    if (source.empty() || out.empty() || font.empty()) {
        std::fprintf(stderr, "usage: nebulark_mediagen --source MEDIA_DIR --out DIR --font FONT_FILE\n");
        return 2;
    }
    try {
        Context context(source, font);
        for (const auto& [name, producer] : producers()) producer(context);
        context.emitBytes("label_font", readFile(font));

        std::string missing;
        for (const auto& spec : media::resourceSpecs())
            if (!context.has(spec.name)) missing += " " + std::string(spec.name);
        if (!missing.empty()) throw std::runtime_error("no producer made:" + missing);

        std::filesystem::create_directories(out / "files");
        for (const auto& e : context.emitted()) {
            const auto* spec = media::findSpec(e.name);
            writeIfChanged(out / "files" / (e.name + extension(spec->format)),
                           std::string(e.bytes.begin(), e.bytes.end()));
        }
        for (const auto& file : context.extraFiles()) {
            std::filesystem::create_directories((out / file.relative).parent_path());
            writeIfChanged(out / file.relative, file.bytes);
        }
        writeContactSheet(context, out / "contact_sheet.png");
        writeIfChanged(out / "media_data.cpp", dataFile(context));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nebulark_mediagen: %s\n", error.what());
        return 1;
    }
    return 0;
}
