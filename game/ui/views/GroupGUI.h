/*
 * Builds one tab per entry of Datas() and keeps at most one of them selected. SetUp() creates the
 * tabs, so it must come before Open(), which selects the starting tab. Clicks and SetTab() both
 * end in SetSelectedTab(), which moves the highlight and passes the tab's data to Display().
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/ui/BasePopupGUI.h"
#include "game/ui/views/BaseTab.h"

namespace KeloExtension::GUI {

// A pop-up with a row of tabs, one per data; selecting a tab displays its data. Concrete screens
// supply Datas, Titles and Display. Tabs are created once per SetUp from tabTemplate.
template <class T>
class GroupGUI : public BasePopupGUI {
public:
    using Tab = BaseTab<T>;

    void Fields(engine::FieldVisitor& v) override {
        BasePopupGUI::Fields(v);
        v("tabTemplate", tabTemplate);
        v("tabsParent", tabsParent);
    }
    void SetUp() override {
        BasePopupGUI::SetUp();
        SetDatas(Datas());
    }
    void Open() override {
        BasePopupGUI::Open();
        SetTab(OpenTabIndex());
    }
    void SetTab(int index) {
        // An index outside the row is ignored and the current selection stays. This also covers a
        // row with no tabs.
        if (index < 0 || index >= static_cast<int>(tabs.size())) return;
        SetSelectedTab(tabs[static_cast<size_t>(index)].Get());
    }
    void SetPosition(int position) { GoTo(position); }
    // Appends to `tabs` without clearing it, so a second call adds a second set after the first.
    void SetDatas(const std::vector<T>& datas) {
        std::vector<std::string> titles = Titles();
        engine::Transform* parent = tabsParent ? tabsParent.Get() : &GetTransform();
        for (size_t i = 0; i < datas.size(); ++i) {
            engine::GameObject* go =
                tabTemplate ? engine::Resources::Instantiate(tabTemplate, parent) : nullptr;
            Tab* tab = go ? go->template GetComponent<Tab>() : nullptr;
            // Entries that yield no tab are skipped, which shifts later positions: if entry 1 of
            // 0..2 fails, tabs[1] holds entry 2. Titles still match, because they are looked up by
            // entry index.
            if (!tab) continue;
            selects_.push_back(tab->OnSelect.Subscribe([this](Tab& t) { OnSelectTab(t); }));
            tab->SetData(datas[i]);
            tab->SetSelect(false);
            tab->SetTitle(i < titles.size() ? titles[i] : std::string());
            tabs.emplace_back(tab);
        }
    }
    void OnSelectTab(Tab& tab) { SetSelectedTab(&tab); }
    void SetSelectedTab(Tab* tab) {
        // The old tab is cleared before the new one is set, so choosing the same tab again leaves
        // it selected and displays its data anew.
        if (Tab* old = selectedTab.Get()) old->SetSelect(false);
        selectedTab = tab;
        // A null tab only clears the selection; Display() is not called.
        if (!tab) return;
        tab->SetSelect(true);
        Display(tab->Data);
    }

    std::shared_ptr<engine::Template> tabTemplate;
    engine::Ref<engine::Transform> tabsParent;
    std::vector<engine::Ref<Tab>> tabs;
    engine::Ref<Tab> selectedTab;

protected:
    virtual std::vector<T> Datas() = 0;
    virtual std::vector<std::string> Titles() = 0;
    virtual void Display(const T& data) = 0;
    // The first tab unless a screen overrides it; read again at each Open().
    virtual int OpenTabIndex() { return 0; }
    virtual void GoTo(int /*position*/) {}

private:
    std::vector<engine::Subscription> selects_;
};

}  // namespace KeloExtension::GUI
