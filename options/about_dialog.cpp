/*
 * Builds a small fixed-size dialog whose constructor does all the work: it creates the icon, two
 * text lines and an OK button, then nests them in layouts, with the button accepting the dialog.
 */
#include "options/about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/app_resources.h"
#include "resources/version.h"
#include "skin/skin_resources.h"

namespace {
constexpr int kIconSize = 32;
}

CAboutDialog::CAboutDialog(CSkinResources& skin, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Numvex"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(AppIcon().pixmap(kIconSize, kIconSize));
    auto* name = new QLabel(QStringLiteral("About Numvex"), this);
    auto* version = new QLabel(QStringLiteral("Version ") + QLatin1String(kNumvexVersion), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    // Called once the labels and the button exist, since a child added later would not be there to
    // receive a font.
    skin.SetChildFonts(this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 10);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint, so it fits its fonts and texts and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
