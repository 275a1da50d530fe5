/*
 * Builds the Effects menu in one pass over the EffectMenuItems table, and copies a built menu into
 * another. Rows at level 0 go into the top menu; deeper rows go into the submenu opened by the
 * latest Submenu row. Each action calls `activate` with its row. CopyMenuInto mirrors a menu and
 * one level of submenus, with each copy forwarding its trigger to the original.
 */
#include "app/effects_menu.h"

#include <algorithm>

QMenu* BuildEffectsMenu(QWidget* parent, std::function<void(const EffectMenuItem&)> activate) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("EffectsMenu");
    QMenu* submenu = nullptr;
    for (const EffectMenuItem& item : EffectMenuItems()) {
        QMenu* owner = item.level == 0 ? menu : submenu;
        // A deeper row that comes before any Submenu row has no owner and is skipped.
        if (!owner) continue;
        switch (item.action) {
            case EffectMenuAction::Submenu:
                // A Submenu row always opens under the top menu, whatever its level, and the
                // deeper rows after it fill that submenu.
                submenu = menu->addMenu(item.caption);
                break;
            case EffectMenuAction::Separator:
                owner->addSeparator();
                break;
            default: {
                QAction* action = owner->addAction(item.caption);
                if (item.action == EffectMenuAction::Converter)
                    action->setProperty("converter", true);
                action->setEnabled(EffectMenuItemWorks(item));
                QObject::connect(action, &QAction::triggered, menu,
                                 [activate, &item] { activate(item); });
                break;
            }
        }
    }
    // A submenu with nothing that works is disabled as a whole.
    for (QAction* entry : menu->actions()) {
        // Example: a submenu holding only separators and disabled items gets a disabled entry.
        QMenu* submenu = entry->menu();
        if (!submenu) continue;
        const auto actions = submenu->actions();
        entry->setEnabled(std::any_of(actions.begin(), actions.end(), [](QAction* action) {
            return !action->isSeparator() && action->isEnabled();
        }));
    }
    return menu;
}

namespace {

QAction* CopyAction(QAction* original, QMenu& into) {
    if (original->isSeparator()) return into.addSeparator();
    QAction* copy = into.addAction(original->text());
    copy->setEnabled(original->isEnabled());
    // Triggering the copy triggers the original, so the original's own connections do the work.
    QObject::connect(copy, &QAction::triggered, original, &QAction::trigger);
    return copy;
}

}  // namespace

void CopyMenuInto(const QMenu& source, QMenu& target) {
    for (QAction* action : source.actions()) {
        if (QMenu* submenu = action->menu()) {
            QMenu* copy = target.addMenu(action->text());
            copy->setEnabled(action->isEnabled());
            // Only one level is mirrored: a submenu nested inside a submenu is copied as a plain
            // item.
            for (QAction* child : submenu->actions()) CopyAction(child, *copy);
        } else {
            CopyAction(action, target);
        }
    }
}
