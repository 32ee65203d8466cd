// The new-title popup that the cover shows while the news banner is pending: the banner's
// picture, downloaded when the popup is made, and three buttons. `Store` opens the announced
// link and ends the announcement, `Delete` ends it, `Close` only closes (the popup comes back
// at the next showing of the cover). The popup stays hidden until the download has ended,
// either way; a failed one is logged and leaves the template's picture.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Routine.h"
#include "ui/cover/RemoteSettingBanner.h"

namespace bivio {

class IUrlOpener;

// What the controller needs of the popup's element tree.
class INewTitlePopupView {
  public:
    virtual ~INewTitlePopupView() = default;
    // Shows or hides the popup's layer.
    virtual void SetShown(bool shown) = 0;
    // Puts the downloaded picture in place of the template's, at the picture's own size.
    virtual void SetPicture(PictureRef picture) = 0;
};

class NewTitlePopupController : public Behaviour {
  public:
    // The largest banner picture downloaded.
    static constexpr std::size_t MAX_PICTURE_BYTES = std::size_t(8) << 20;

    // Set when the popup is made (by its template: a component of its element).
    INewTitlePopupView* view = nullptr;
    // The banner whose announcement the buttons end; `RemoteSettingBanner::Instance` if unset.
    Ref<RemoteSettingBanner> banner;
    // Where `Store` opens the link; the process's opener if unset.
    IUrlOpener* opener = nullptr;

    // Hides the layer as soon as the popup exists.
    void Awake() override;

    // Downloads the picture at `uri` into the view, then shows the layer (the cover starts it
    // with the banner's picture address).
    RoutineHandle GetTexture(const std::string& uri);
    // True once the download has ended and the layer is shown.
    bool Loaded() const { return loaded; }

    void Store();
    void Delete();
    void Close();

  private:
    Routine Download(std::string uri);
    RemoteSettingBanner* Banner() const;

    bool loaded = false;
};

}  // namespace bivio
