// The base of each scene's controller: it holds the scene's popups and takes the back key.
#pragma once

#include "ui/UIBase.h"

namespace mv {

class PopupManager;

class UIBaseController : public UIBase {
public:
    // True when the press is used up: by the busy indicator or a tutorial's lock. An override asks
    // this first (or `BackKeyGoesToPopups`), and only then does its own back action.
    virtual bool AndroidBackButtonClicked();

    PopupManager& Popups() const { return *m_popupManager; }
    static void ShowProgressUI();
    static void HideProgressUI();

protected:
    // Overrides call this first.
    void OnCreate() override;
    // The base step, and then the top popup's turn. False leaves the key to the scene.
    bool BackKeyGoesToPopups();

    PopupManager* m_popupManager = nullptr;

private:
    double m_toastShownUntil = 0;
};

}  // namespace mv
