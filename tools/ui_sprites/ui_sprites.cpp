// Paints the interface's sprite sheet and writes it with one record per sprite:
//   ui_sprites CONTENT_DIR   ->   CONTENT_DIR/sprites/ui_sheet.png and CONTENT_DIR/sprites/NAME.json
// The portraits' looks come from CONTENT_DIR/settings/portraits.json.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/render/png_writer.hpp"

#include "tools/ui_sprites/sprite_sheet.hpp"

// Exits with 2 for a wrong argument count and 1 for a failed step. The looks are read and checked
// before the picture or a record is written, so a bad portraits file leaves existing sprites as
// they were.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ui_sprites CONTENT_DIR\n";
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path folder = content / "sprites";
    std::error_code ec;
    // With `ec` passed, a failure is reported there instead of thrown; a folder that already
    // exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "ui_sprites: cannot create " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    const std::filesystem::path looksFile = content / sb::tools::kPortraitsFile;
    std::ifstream looksIn(looksFile, std::ios::binary);
    if (!looksIn) {
        std::cerr << "ui_sprites: cannot read " << looksFile << "\n";
        return 1;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string looksText((std::istreambuf_iterator<char>(looksIn)), std::istreambuf_iterator<char>());
    std::string error;
    const auto looks = sb::tools::readPortraitLooks(looksText, looksFile.string(), error);
    // Failure is told by `error`, not by an empty `looks`.
    if (!error.empty()) {
        std::cerr << "ui_sprites: " << error << "\n";
        return 1;
    }
    const sb::tools::SpriteSheet sheet = sb::tools::paintSpriteSheet(looks);
    if (!sb::writePng((content / sb::tools::kSheetTexture).string(), sheet.width, sheet.height, sheet.rgba,
                      error)) {
        std::cerr << "ui_sprites: " << error << "\n";
        return 1;
    }
    // A failure here stops the run but leaves the new sheet and earlier records on disk.
    for (const auto& sprite : sheet.sprites) {
        const std::filesystem::path file = folder / (sprite.name + ".json");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << sb::tools::spriteRecord(sprite);
        // Flushing pushes buffered bytes out while the result can still be tested; a failed open
        // is caught here too.
        if (!out.flush()) {
            std::cerr << "ui_sprites: cannot write " << file << "\n";
            return 1;
        }
    }
    std::cout << "ui_sprites: " << sheet.sprites.size() << " sprites in " << folder << "\n";
    return 0;
}
