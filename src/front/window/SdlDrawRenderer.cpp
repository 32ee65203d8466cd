/*
 * Draws ImGui's draw lists through an SDL_Renderer, passing vertices to SDL straight from ImGui's
 * own buffers. UploadFontAtlas turns the atlas into a texture and stores its handle in the atlas,
 * where ImGui's draw commands get it, so it has to run after an atlas build and before the frame
 * that uses it. The SDL_Renderer is borrowed and must outlive this object, whose destructor frees
 * the font texture.
 */
#include "front/window/SdlDrawRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <cmath>
#include <cstddef>

namespace bivio {

SdlDrawRenderer::SdlDrawRenderer(SDL_Renderer* r) : renderer(r) {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "bivio_sdl_renderer";
    // Tells ImGui that Render honours VtxOffset, so one list may hold more vertices than a 16-bit
    // index can reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

SdlDrawRenderer::~SdlDrawRenderer() {
    if (fontTexture) SDL_DestroyTexture(fontTexture);
}

SDL_Texture* SdlDrawRenderer::CreateTexture(const std::uint8_t* rgba, int width, int height) {
    // RGBA32 names the byte order R, G, B, A on every machine, as the pixels come.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (!t) return nullptr;
    // The pitch is in bytes, four per pixel, so the rows must be packed without padding.
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void SdlDrawRenderer::DestroyTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

void SdlDrawRenderer::UploadFontAtlas(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    // Draw data made before this point may still name the old texture and must not be rendered
    // afterwards.
    if (fontTexture) SDL_DestroyTexture(fontTexture);
    fontTexture = CreateTexture(pixels, w, h);
    atlas.SetTexID(static_cast<ImTextureID>(fontTexture));
    atlas.ClearTexData();  // the texture holds the pixels now
}

void SdlDrawRenderer::Render(const ImDrawData& data) {
    float sx = data.FramebufferScale.x, sy = data.FramebufferScale.y;
    int fbw = int(data.DisplaySize.x * sx), fbh = int(data.DisplaySize.y * sy);
    if (fbw <= 0 || fbh <= 0) return;

    // The caller's scale is put back at the end, so drawing done outside ImGui is not affected.
    float oldSx = 1, oldSy = 1;
    SDL_RenderGetScale(renderer, &oldSx, &oldSy);
    SDL_RenderSetScale(renderer, sx, sy);
    ImVec2 origin = data.DisplayPos;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // ResetRenderState is a marker value, not a function, and calling it would crash.
                // Nothing needs resetting for it, as the clip and texture are given anew with each
                // command.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners in display coordinates, so the display's origin is taken
            // off. The rectangle is then rounded outwards to lose no partly covered unit: from
            // 10.4 to 20.2 it starts at 10 and is 11 wide, reaching 21.
            ImVec2 lo(cmd.ClipRect.x - origin.x, cmd.ClipRect.y - origin.y);
            ImVec2 hi(cmd.ClipRect.z - origin.x, cmd.ClipRect.w - origin.y);
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            // The clip rectangle is in the scaled (logical) coordinates SDL expects.
            SDL_Rect clip{int(std::floor(lo.x)), int(std::floor(lo.y)),
                          int(std::ceil(hi.x - std::floor(lo.x))),
                          int(std::ceil(hi.y - std::floor(lo.y)))};
            SDL_RenderSetClipRect(renderer, &clip);
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            // Position, texture coordinates and colour are interleaved in one ImDrawVert, so each
            // pointer starts at its own field and steps by the size of the whole struct.
            const float* xy = reinterpret_cast<const float*>(reinterpret_cast<const char*>(v) +
                                                             offsetof(ImDrawVert, pos));
            const float* uv = reinterpret_cast<const float*>(reinterpret_cast<const char*>(v) +
                                                             offsetof(ImDrawVert, uv));
            const SDL_Color* col = reinterpret_cast<const SDL_Color*>(
                reinterpret_cast<const char*>(v) + offsetof(ImDrawVert, col));
            // The indices count from VtxOffset, so the vertex count is what remains after it: 60
            // for a list of 100 with an offset of 40.
            SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), xy,
                                  sizeof(ImDrawVert), col, sizeof(ImDrawVert), uv,
                                  sizeof(ImDrawVert), list->VtxBuffer.Size - int(cmd.VtxOffset),
                                  indices + cmd.IdxOffset, int(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // A null rectangle turns clipping off, or the last command's would limit whatever is drawn
    // next.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetScale(renderer, oldSx, oldSy);
}

}  // namespace bivio
