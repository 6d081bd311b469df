/*
 * Describes the look of the shared components as plain value structs made of colours, lengths and
 * text styles. ComponentThemes gathers them, so QML steps from it to one style and then to one
 * setting, with properties that read the members directly. Nothing here picks the real values; the
 * defaults only keep numbers and flags from being indeterminate. The style structs have to stand
 * above ComponentThemes, because it holds them by value.
 */
#pragma once

#include "core/theme/text_theme.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The settings the shared components draw themselves with (`Theme.components.card.radius`).
// Lengths are logical pixels; elevations are Material elevations.

struct AppBarStyle
{
    // A gadget has a meta-object but no signals, so QML cannot watch a single setting; a binding
    // sees new values only when the property that hands out the style notifies.
    Q_GADGET
    QML_VALUE_TYPE(appBarStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(double scrolledUnderElevation MEMBER scrolledUnderElevation)
    Q_PROPERTY(bool centerTitle MEMBER centerTitle)
    Q_PROPERTY(TextStyle title MEMBER title)

public:
    // Both are invalid colours until they are set.
    QColor background, foreground;
    double elevation = 0;
    // Kept apart from elevation: with both at 0 the bar stays flat whether or not content has
    // scrolled under it.
    double scrolledUnderElevation = 0;
    bool centerTitle = false;
    // Carries its own colour, so changing foreground alone does not recolour the title.
    TextStyle title;

    bool operator==(const AppBarStyle &) const = default;
};

// The defaults describe a flat card with square corners and a border width of 0.
struct CardStyle
{
    Q_GADGET
    QML_VALUE_TYPE(cardStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)

public:
    QColor color;
    double elevation = 0;
    double radius = 0;
    QColor borderColor;
    double borderWidth = 0;

    bool operator==(const CardStyle &) const = default;
};

// Filled, outlined and text buttons and the floating action button. A transparent
// background or a zero border width means none.
struct ButtonStyle
{
    Q_GADGET
    QML_VALUE_TYPE(buttonStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(double paddingHorizontal MEMBER paddingHorizontal)
    Q_PROPERTY(double paddingVertical MEMBER paddingVertical)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(TextStyle label MEMBER label)

public:
    // Set explicitly because a default QColor is invalid, while Qt::transparent is a valid colour
    // with alpha 0.
    QColor background = Qt::transparent;
    // Has no such default and stays invalid until it is set.
    QColor foreground;
    double elevation = 0;
    double paddingHorizontal = 0;
    double paddingVertical = 0;
    double radius = 0;
    // Starts transparent along with a width of 0; a visible border needs both changed.
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    // Has a colour of its own beside foreground, so the two must be kept in step when a button is
    // recoloured.
    TextStyle label;

    bool operator==(const ButtonStyle &) const = default;
};

// Text fields: filled, outlined, the label floating automatically and aligned to the start.
struct InputStyle
{
    Q_GADGET
    QML_VALUE_TYPE(inputStyle)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor focusedBorderColor MEMBER focusedBorderColor)
    Q_PROPERTY(double focusedBorderWidth MEMBER focusedBorderWidth)
    Q_PROPERTY(QColor errorBorderColor MEMBER errorBorderColor)
    Q_PROPERTY(double errorBorderWidth MEMBER errorBorderWidth)
    Q_PROPERTY(double focusedErrorBorderWidth MEMBER focusedErrorBorderWidth)
    Q_PROPERTY(double paddingHorizontal MEMBER paddingHorizontal)
    Q_PROPERTY(double paddingVertical MEMBER paddingVertical)
    Q_PROPERTY(TextStyle label MEMBER label)
    Q_PROPERTY(TextStyle floatingLabel MEMBER floatingLabel)
    Q_PROPERTY(TextStyle hint MEMBER hint)
    Q_PROPERTY(TextStyle prefix MEMBER prefix)
    Q_PROPERTY(TextStyle suffix MEMBER suffix)

public:
    QColor fill;
    double radius = 0;
    // Three colours serve four states: plain, focused, in error, and in error while focused. The
    // last has a width of its own but no colour of its own.
    QColor borderColor;
    double borderWidth = 0;
    QColor focusedBorderColor;
    double focusedBorderWidth = 0;
    QColor errorBorderColor;
    double errorBorderWidth = 0;
    double focusedErrorBorderWidth = 0;
    double paddingHorizontal = 0;
    double paddingVertical = 0;
    // Unset styles fall back to TextStyle's 14 pixels at weight 400 with an invalid colour. The
    // resting and the floating label are separate, so they can differ in size and colour.
    TextStyle label, floatingLabel, hint, prefix, suffix;

    bool operator==(const InputStyle &) const = default;
};

// The phone's bottom navigation bar: every label shown.
struct NavigationBarStyle
{
    Q_GADGET
    QML_VALUE_TYPE(navigationBarStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(QColor selected MEMBER selected)
    Q_PROPERTY(QColor unselected MEMBER unselected)

public:
    // Brace initialisation follows this order, not that of the properties above: the three colours
    // come first and elevation last.
    QColor background, selected, unselected;
    double elevation = 0;

    bool operator==(const NavigationBarStyle &) const = default;
};

// Dialogs and bottom sheets.
struct SheetStyle
{
    Q_GADGET
    QML_VALUE_TYPE(sheetStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(double topRadius MEMBER topRadius)
    Q_PROPERTY(double bottomRadius MEMBER bottomRadius)
    Q_PROPERTY(TextStyle title MEMBER title)

public:
    QColor background;
    // Two radii let one type serve both uses: 16 and 0 describe a sheet rounded only at the top,
    // 16 and 16 a dialog rounded all round.
    double topRadius = 0;
    double bottomRadius = 0;
    TextStyle title;

    bool operator==(const SheetStyle &) const = default;
};

// Selection has its own background colour but no label style of its own, so one label must stay
// readable on both backgrounds.
struct ChipStyle
{
    Q_GADGET
    QML_VALUE_TYPE(chipStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor selectedColor MEMBER selectedColor)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(TextStyle label MEMBER label)

public:
    QColor background, selectedColor;
    double radius = 0;
    TextStyle label;

    bool operator==(const ChipStyle &) const = default;
};

// The space and the thickness are separate lengths, so the room a divider takes can exceed the
// line it draws.
struct DividerStyle
{
    Q_GADGET
    QML_VALUE_TYPE(dividerStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double space MEMBER space)
    Q_PROPERTY(double thickness MEMBER thickness)

public:
    QColor color;
    double space = 0;
    double thickness = 0;

    bool operator==(const DividerStyle &) const = default;
};

// The root that QML starts from. A new component needs a member and a matching Q_PROPERTY; without
// the property QML cannot read it.
struct ComponentThemes
{
    Q_GADGET
    QML_VALUE_TYPE(componentThemes)
    Q_PROPERTY(AppBarStyle appBar MEMBER appBar)
    Q_PROPERTY(CardStyle card MEMBER card)
    Q_PROPERTY(ButtonStyle filledButton MEMBER filledButton)
    Q_PROPERTY(ButtonStyle outlinedButton MEMBER outlinedButton)
    Q_PROPERTY(ButtonStyle textButton MEMBER textButton)
    Q_PROPERTY(InputStyle input MEMBER input)
    Q_PROPERTY(NavigationBarStyle bottomNavigation MEMBER bottomNavigation)
    Q_PROPERTY(ButtonStyle floatingActionButton MEMBER floatingActionButton)
    Q_PROPERTY(SheetStyle bottomSheet MEMBER bottomSheet)
    Q_PROPERTY(SheetStyle dialog MEMBER dialog)
    Q_PROPERTY(ChipStyle chip MEMBER chip)
    Q_PROPERTY(DividerStyle divider MEMBER divider)

public:
    AppBarStyle appBar;
    CardStyle card;
    // The three kinds share one type and differ by values alone; an outlined button is one whose
    // border has a width and a colour.
    ButtonStyle filledButton, outlinedButton, textButton;
    InputStyle input;
    NavigationBarStyle bottomNavigation;
    ButtonStyle floatingActionButton;
    SheetStyle bottomSheet, dialog;
    ChipStyle chip;
    DividerStyle divider;

    // Descends through every style. A member whose type lacks operator== would make this one
    // deleted, so new style structs need it too.
    bool operator==(const ComponentThemes &) const = default;
};
