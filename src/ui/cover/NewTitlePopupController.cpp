/*
 * Keeps the popup hidden while its picture downloads, then shows it whether or not the picture
 * came. GetTexture starts Download, which fetches and decodes the picture and hands it to the
 * view; a failure is logged and the view keeps the picture it had. Store, Delete and Close all end
 * by destroying the popup's element.
 */
#include "ui/cover/NewTitlePopupController.h"

#include "base/Log.h"
#include "services/PictureDecoder.h"
#include "services/WebRequest.h"
#include "ui/UrlOpener.h"
#include "ui/cover/RemoteSettingBanner.h"

namespace bivio {

void NewTitlePopupController::Awake() {
    if (view) view->SetShown(false);
}

RemoteSettingBanner* NewTitlePopupController::Banner() const {
    if (auto* b = banner.Get()) return b;
    return RemoteSettingBanner::Instance;
}

RoutineHandle NewTitlePopupController::GetTexture(const std::string& uri) {
    loaded = false;
    if (view) view->SetShown(false);
    return StartRoutine(Download(uri));
}

// Taken by value: the routine can outlive the caller's string, and a reference could dangle after
// the wait.
Routine NewTitlePopupController::Download(std::string uri) {
    WebLimits limits;
    limits.maxBytes = MAX_PICTURE_BYTES;
    auto request = WebClient::Current().Get(uri, limits);
    // The cover is usable meanwhile: the popup shows itself when the picture is there.
    co_await WebRequest::Wait(request, WebRequest::Kind::Background);
    const WebResponse& r = request->Response();
    if (!r.ok) {
        Log::Warning("The banner picture was not downloaded from {}: {}", uri, r.error);
    } else {
        std::string why;
        if (auto texture = PictureDecoder::Decode(r.body, "banner", why)) {
            PictureRef picture = Picture::FromTexture(std::move(texture));
            Log::Info("The banner picture from {} is shown ({} x {} pixels)", uri,
                      picture->NativeSize().x, picture->NativeSize().y);
            if (view) view->SetPicture(std::move(picture));
        } else {
            Log::Warning("The banner picture from {} is not shown: {}", uri, why);
        }
    }
    // Means the attempt is over, not that a picture came.
    loaded = true;
    if (view) view->SetShown(true);
}

void NewTitlePopupController::Store() {
    if (auto* b = Banner()) b->OpenBannerLink(opener ? *opener : IUrlOpener::Current());
    Close();
}

void NewTitlePopupController::Delete() {
    if (auto* b = Banner()) b->DeleteHasNewBanner();
    Close();
}

// Does not touch the banner, so after Close alone a pending one can be offered again at the
// cover's next showing.
void NewTitlePopupController::Close() {
    GetElement().Destroy();
}

}  // namespace bivio
