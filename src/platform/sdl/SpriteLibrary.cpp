#include "platform/sdl/SpriteLibrary.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace sdl {
namespace {

constexpr int kMaxRasterSide = 4096;

}  // namespace

SpriteLibrary::SpriteLibrary(std::string spritesDir) : dir_(std::move(spritesDir)) { LoadBorders(); }

SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, entry] : entries_) {
        if (entry.handle) {
            g_object_unref(entry.handle);
        }
    }
}

std::string SpriteLibrary::PathOf(const std::string& name) const { return dir_ + "/" + name + ".svg"; }

void SpriteLibrary::LoadBorders() {
    const std::string path = dir_ + "/sprites.json";
    std::ifstream in(path);
    if (!in) {
        return;  // no borders anywhere
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Could not read sprite borders from " + path + ": not a JSON object");
        return;
    }
    for (const auto& [name, value] : doc.items()) {
        const auto border = value.is_object() ? value.find("border") : value.end();
        if (border == value.end() || !border->is_array() || border->size() != 4 || !(*border)[0].is_number()) {
            engine::Log::Error("Sprite borders of '" + name + "' in " + path + " need \"border\":[left,top,right,bottom]");
            continue;
        }
        borders_[name] = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                          (*border)[3].get<float>()};
    }
}

SpriteLibrary::Entry* SpriteLibrary::Load(const std::string& name) {
    if (auto found = entries_.find(name); found != entries_.end()) {
        return found->second.handle ? &found->second : nullptr;
    }
    Entry& entry = entries_[name];  // a failed load stays remembered, so it is reported once
    const std::string path = PathOf(name);
    GError* error = nullptr;
    entry.handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!entry.handle) {
        engine::Log::Error("Missing sprite '" + name + "': cannot read " + path + (error ? std::string(": ") + error->message : ""));
        if (error) {
            g_error_free(error);
        }
        return nullptr;
    }
    gdouble w = 0.0;
    gdouble h = 0.0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(entry.handle, &w, &h) || w <= 0.0 || h <= 0.0) {
        engine::Log::Warning("Sprite " + path + " has no width and height of its own; taking 100 x 100");
        w = h = 100.0;
    }
    entry.size = {static_cast<float>(w), static_cast<float>(h)};
    return &entry;
}

bool SpriteLibrary::Has(const std::string& name) { return Load(name) != nullptr; }

engine::Vector2 SpriteLibrary::NativeSize(const std::string& name) {
    const Entry* entry = Load(name);
    return entry ? entry->size : engine::Vector2{};
}

SliceBorders SpriteLibrary::Borders(const std::string& name) const {
    const auto found = borders_.find(name);
    return found == borders_.end() ? SliceBorders{} : found->second;
}

SurfacePtr SpriteLibrary::Rasterize(const std::string& name, int width, int height) {
    Entry* entry = Load(name);
    if (!entry || width <= 0 || height <= 0) {
        return nullptr;
    }
    width = std::min(width, kMaxRasterSide);
    height = std::min(height, kMaxRasterSide);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        engine::Log::Error(std::string("Could not make a surface for a sprite: ") + SDL_GetError());
        return nullptr;
    }
    SDL_memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * static_cast<size_t>(height));
    cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                                  CAIRO_FORMAT_ARGB32, width, height, surface->pitch);
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, width / entry->size.x, height / entry->size.y);
    const RsvgRectangle viewport{0.0, 0.0, entry->size.x, entry->size.y};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(entry->handle, cr, &viewport, &error)) {
        engine::Log::Error("Could not draw sprite " + PathOf(name) + (error ? std::string(": ") + error->message : ""));
        if (error) {
            g_error_free(error);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    return surface;
}

std::vector<std::string> SpriteLibrary::Available() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& file : std::filesystem::directory_iterator(dir_, ec)) {
        if (file.path().extension() == ".svg") {
            names.push_back(file.path().stem().string());
        }
    }
    return names;
}

}  // namespace sdl
