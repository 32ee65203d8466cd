// Draws ImGui's draw lists with an SDL_Renderer (SDL_RenderGeometry), and keeps the textures
// the lists refer to: the font atlas and the pictures of the screens.
#pragma once

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct ImDrawData;
struct ImFontAtlas;

namespace bivio {

class SdlDrawRenderer {
  public:
    explicit SdlDrawRenderer(SDL_Renderer* renderer);
    ~SdlDrawRenderer();
    SdlDrawRenderer(const SdlDrawRenderer&) = delete;
    SdlDrawRenderer& operator=(const SdlDrawRenderer&) = delete;

    // (Re)creates the atlas texture from its pixels and gives the atlas its id.
    void UploadFontAtlas(ImFontAtlas& atlas);

    // A texture from RGBA pixels (4 bytes a pixel, rows packed); null on failure.
    SDL_Texture* CreateTexture(const std::uint8_t* rgba, int width, int height);
    void DestroyTexture(SDL_Texture* texture);

    // Draws in the draw data's coordinates, scaled by its framebuffer scale to pixels.
    void Render(const ImDrawData& data);

  private:
    SDL_Renderer* renderer;
    SDL_Texture* fontTexture = nullptr;
};

}  // namespace bivio
