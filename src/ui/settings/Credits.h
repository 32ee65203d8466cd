// The credits panel, made as a child of the settings panel: who wrote the texts, drew the
// pictures and composed the music (from the book's description, "Lumera Corvane" where it
// names nobody), who made the app, and the privacy page and the call for authors (each shown
// only when its address is set). Read anew each time the panel opens.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Object.h"
#include "engine/controls/Label.h"
#include "model/Meta.h"
#include "ui/settings/Social.h"

namespace bivio {

class IUrlOpener;

class Credits : public Behaviour {
  public:
    static inline const std::string DEFAULT_NAME = "Lumera Corvane";

    // The rich-text area of the credits.
    Ref<Label> MainTxt;
    Ref<Element> PrivacyGO;
    Ref<Element> ApplyGO;

    std::shared_ptr<IUrlOpener> opener;
    SocialSettings settings = SocialSettings::FromBuild();

    void Start() override;

    // The credits of a book (seven pieces; a name the book does not give at all reads
    // DEFAULT_NAME, one it gives empty stays empty).
    static std::string Text(const Meta& meta);

    void Privacy();
    void Apply();
    void Close();

  private:
    Social MakeSocial() const;
};

}  // namespace bivio
