#include "app/effects_menu.h"

QMenu* BuildEffectsMenu(QWidget* parent, std::function<void(const EffectMenuItem&)> activate) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("EffectsMenu");
    QMenu* submenu = nullptr;
    for (const EffectMenuItem& item : EffectMenuItems()) {
        QMenu* owner = item.level == 0 ? menu : submenu;
        if (!owner) continue;
        switch (item.action) {
            case EffectMenuAction::Submenu:
                submenu = menu->addMenu(item.caption);
                break;
            case EffectMenuAction::Separator:
                owner->addSeparator();
                break;
            default: {
                QAction* action = owner->addAction(item.caption);
                if (item.action == EffectMenuAction::Converter)
                    action->setProperty("converter", true);
                QObject::connect(action, &QAction::triggered, menu,
                                 [activate, &item] { activate(item); });
                break;
            }
        }
    }
    return menu;
}

namespace {

QAction* CopyAction(QAction* original, QMenu& into) {
    if (original->isSeparator()) return into.addSeparator();
    QAction* copy = into.addAction(original->text());
    QObject::connect(copy, &QAction::triggered, original, &QAction::trigger);
    return copy;
}

}  // namespace

void CopyMenuInto(const QMenu& source, QMenu& target) {
    for (QAction* action : source.actions()) {
        if (QMenu* submenu = action->menu()) {
            QMenu* copy = target.addMenu(action->text());
            for (QAction* child : submenu->actions()) CopyAction(child, *copy);
        } else {
            CopyAction(action, target);
        }
    }
}
