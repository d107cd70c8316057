// Writes PNG files again, pixel for pixel, in the form that is quickest for the game to read:
// no row filter and the strongest deflate. The art is flat (large runs of one colour), so
// unfiltered rows compress as well as or better than rsvg-convert's adaptive filters, and reading
// them needs no undoing of filters (the Paeth filter especially is slow to undo).
//
//   png_recode FILE...   (each file is replaced; nothing but the picture itself is kept)
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Writer() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

void OnError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int type = 0;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    png_color_16 transparent{};
    bool hasTransparent = false;
    size_t rowBytes = 0;
    std::vector<png_byte> pixels;
};

bool ReadRows(Reader& in, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(in.png))) {
        return false;
    }
    png_read_image(in.png, rows.data());
    png_read_end(in.png, nullptr);
    return true;
}

bool Read(std::FILE* file, Picture& p, std::string& error) {
    Reader in;
    in.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    in.info = in.png ? png_create_info_struct(in.png) : nullptr;
    if (!in.info) {
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(in.png))) {
        return false;
    }
    png_init_io(in.png, file);
    png_read_info(in.png, in.info);
    int interlace = 0;
    png_get_IHDR(in.png, in.info, &p.width, &p.height, &p.depth, &p.type, &interlace, nullptr, nullptr);
    png_colorp palette = nullptr;
    int colours = 0;
    if (png_get_PLTE(in.png, in.info, &palette, &colours) != 0) {
        p.palette.assign(palette, palette + colours);
    }
    png_bytep alpha = nullptr;
    int alphas = 0;
    png_color_16p transparent = nullptr;
    if (png_get_tRNS(in.png, in.info, &alpha, &alphas, &transparent) != 0) {
        if (p.type == PNG_COLOR_TYPE_PALETTE) {
            p.paletteAlpha.assign(alpha, alpha + alphas);
        } else if (transparent) {
            p.transparent = *transparent;
            p.hasTransparent = true;
        }
    }
    if (interlace != PNG_INTERLACE_NONE) {
        png_set_interlace_handling(in.png);
    }
    png_read_update_info(in.png, in.info);
    p.rowBytes = png_get_rowbytes(in.png, in.info);
    p.pixels.resize(p.rowBytes * p.height);
    std::vector<png_bytep> rows(p.height);
    for (png_uint_32 y = 0; y < p.height; ++y) {
        rows[y] = p.pixels.data() + y * p.rowBytes;
    }
    return ReadRows(in, rows);
}

bool Write(std::FILE* file, Picture& p, std::string& error) {
    Writer out;
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    out.info = out.png ? png_create_info_struct(out.png) : nullptr;
    if (!out.info) {
        error = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows(p.height);
    for (png_uint_32 y = 0; y < p.height; ++y) {
        rows[y] = p.pixels.data() + y * p.rowBytes;
    }
    if (setjmp(png_jmpbuf(out.png))) {
        return false;
    }
    png_init_io(out.png, file);
    png_set_IHDR(out.png, out.info, p.width, p.height, p.depth, p.type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty()) {
        png_set_PLTE(out.png, out.info, p.palette.data(), static_cast<int>(p.palette.size()));
    }
    if (!p.paletteAlpha.empty()) {
        png_set_tRNS(out.png, out.info, p.paletteAlpha.data(), static_cast<int>(p.paletteAlpha.size()), nullptr);
    } else if (p.hasTransparent) {
        png_set_tRNS(out.png, out.info, nullptr, 0, &p.transparent);
    }
    png_set_filter(out.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(out.png, 9);
    png_write_info(out.png, out.info);
    png_write_image(out.png, rows.data());
    png_write_end(out.png, nullptr);
    return true;
}

bool Recode(const std::string& path, std::string& error) {
    Picture picture;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    const bool read = Read(in, picture, error);
    std::fclose(in);
    if (!read) {
        return false;
    }
    const std::string temporary = path + ".recode";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        error = temporary + ": " + std::strerror(errno);
        return false;
    }
    const bool written = Write(out, picture, error);
    if (std::fclose(out) != 0 && written) {
        error = temporary + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (written) {
            error = std::strerror(errno);
        }
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: png_recode FILE...\n", stderr);
        return 2;
    }
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (!Recode(argv[i], error)) {
            std::fprintf(stderr, "png_recode: %s: %s\n", argv[i], error.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
