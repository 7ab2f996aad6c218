"""The skin shop: its catalogue (Data/ShopData: prices, icons, button looks and the 3D
templates of ball skins and backgrounds) and its panel, laid out once for a portrait phone
(1080 x 1920 canvas units, taller phones grow the canvas) and placed by each scene that has a
shop under a path of its choosing (the game scene: HUD/ShopPanel).

Prices rise geometrically, so every next item costs about the same number of stages more
than the last in proportion: a stage pays about 10 to 40 gems and a chest 15 to 20, so ball 2
is two or three stages away and the last ball about a hundred (docs/shop.md has the table).
"""
from .common import obj, put, rim, text_look
from .languages import LANGUAGES

BALLS = 24
BGS = 8
SHOP_DATA = "Data/ShopData"

# Ball 2 and the dearest ball; background 2 and the dearest background. Item 1 is free.
BALL_PRICES = (30, 600)
BG_PRICES = (60, 900)

SPRITE = "Sprites/Shop/"
CARD_BUY = SPRITE + "CardBuy"
CARD_OWNED = SPRITE + "CardOwned"
CARD_SELECTED = SPRITE + "CardSelected"
GEM = "Sprites/Gem"

INK = [0.13, 0.15, 0.3, 1]
# The active tab's caption: the warm orange of the shop's buttons on its white tab.
TAB_SELECT = [0.72, 0.27, 0.02, 1]  # a deep orange: small text on the white tab


def nice(v):
    """A price a player reads at a glance: fives below 100, tens below 300, twenty-fives
    below 1000, then hundreds."""
    step = 5 if v < 100 else 10 if v < 300 else 25 if v < 1000 else 100
    return int(round(v / step) * step)


def price_curve(count, first, last):
    """Item 1 free, item 2 `first`, item `count` `last`, geometric in between."""
    steps = count - 2
    ratio = (last / first) ** (1.0 / steps)
    prices = [0] + [nice(first * ratio ** i) for i in range(steps + 1)]
    assert all(a < b for a, b in zip(prices, prices[1:])), prices
    return prices


def ball_prices():
    return price_curve(BALLS, *BALL_PRICES)


def bg_prices():
    return price_curve(BGS, *BG_PRICES)


def write_shop_data():
    put_data = {
        "$type": "ShopData",
        "ballPossessionSprite": CARD_OWNED,
        "ballSelectSprite": CARD_SELECTED,
        "ballIconSprites": [SPRITE + "Ball_%d" % n for n in range(1, BALLS + 1)],
        "BGProssessionSprite": CARD_OWNED,
        "BGSelectSprite": CARD_SELECTED,
        "BGIconSprites": [SPRITE + "BG_%d" % n for n in range(1, BGS + 1)],
        "BallCostList": ball_prices(),
        "BGCostList": bg_prices(),
        # Item 1 is the plain look and has no template.
        "skinBallList": [{"asset": "Prefabs/Skins/Ball_%d" % k} for k in range(2, BALLS + 1)],
        "skinBGList": [{"asset": "Prefabs/Skins/BG_%d" % k} for k in range(2, BGS + 1)],
    }
    put(SHOP_DATA, put_data)


# ---------------------------------------------------------------------------------------
# The panel


def _rect(anchor, pos, size, pivot=None, anchor_max=None):
    c = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor_max or anchor,
         "sizeDelta": size, "anchoredPosition": pos}
    if pivot is not None:
        c["pivot"] = pivot
    return c


def _text(text, font, color=(1, 1, 1, 1), align=4, fit=False, outline=True, bold=True):
    t = {"type": "Text", "text": text, "fontSize": font, "alignment": align,
         "color": list(color), "raycastTarget": False}
    if bold:
        t["fontStyle"] = 1
    if outline:
        text_look(t, rim(font), False, rim_color=[0.05, 0.05, 0.15, 0.85])
    if fit:
        # A text of the language record may be twice as long as the English one.
        t["bestFit"] = True
        t["minFontSize"] = font // 2
    return t


def _label(name, text, anchor, pos, size, font, active=None, field=None, **kw):
    comps = [_rect(anchor, pos, size), _text(text, font, **kw)]
    if field:
        comps.append({"type": "LocalizedLabel", "field": field})
    return obj(name, active=active, comps=comps)


def _image(name, anchor, pos, size, sprite=None, color=(1, 1, 1, 1), raycast=False,
           active=None, children=None, aspect=False, extra=None):
    img = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    if aspect:
        img["preserveAspect"] = True
    comps = [_rect(anchor, pos, size), img] + (extra or [])
    return obj(name, active=active, comps=comps, children=children)


def _stretch(margin_x=0, top=0, bottom=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [-2 * margin_x, -(top + bottom)],
            "anchoredPosition": [0, (bottom - top) / 2.0]}


def _call(target, kind, method, argument=None):
    c = {"target": target, "type": kind, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


# Every control shrinks when pressed and springs back, as everywhere in the interface.
PRESS = {"pressScale": 0.92}
PILL = "Sprites/UI/Pill"


def _button(name, anchor, pos, size, binding, tint, children, sprite=PILL):
    return _image(name, anchor, pos, size, sprite=sprite, color=tint, raycast=True,
                  children=children,
                  extra=[dict({"type": "Button", "onClick": [binding]}, **PRESS)])


def _item(base, kind, n, icon_sprite, price):
    """One item button: its card (swapped by state), the icon, the price with a gem (hidden
    together once the item is owned) and the badge of the selected item."""
    ball = kind == "Ball"
    name = "%s_%d" % (kind, n)
    path = "%s/%s/Content/%s" % (base, "BallScroll" if ball else "BGScroll", name)
    method = "OnBallBtnClick" if ball else "OnBGBtnClick"
    price_label = obj("Price", comps=[
        _rect([0.5, 0], [28, 52], [180, 72]),
        _text(str(price), 56, color=INK, align=3, outline=False)], children=[
        _image("Gem", [0, 0.5], [-38, 0], [62, 62], sprite=GEM)])
    return obj(name, comps=[
        {"type": "RectTransform", "sizeDelta": [300, 350]},
        {"type": "Image", "sprite": CARD_BUY, "raycastTarget": True},
        dict({"type": "Button", "onClick": [_call(base, "ShopPanelController", method, str(n))]},
             **PRESS),
        {"type": "BallBtn", "shoptype": 0 if ball else 1, "BGImage": path,
         "iconImage": path + "/Icon", "CostLabel": path + "/Price",
         "selectBadgeObject": path + "/Badge"}], children=[
        _image("Icon", [0.5, 0.5], [0, 38], [220, 220], sprite=icon_sprite, aspect=True),
        price_label,
        _image("Badge", [1, 1], [-34, -34], [96, 96], sprite=SPRITE + "Badge", active=False),
    ])


def _list(base, kind, count, active):
    """A scrolling grid of item buttons, three a row, clipped to the space between the tabs
    and the random button."""
    ball = kind == "Ball"
    name = "BallScroll" if ball else "BGScroll"
    icons = [SPRITE + "%s_%d" % (kind, n) for n in range(1, count + 1)]
    prices = ball_prices() if ball else bg_prices()
    items = [_item(base, kind, n, icons[n - 1], prices[n - 1]) for n in range(1, count + 1)]
    content = obj("Content", comps=[
        _rect([0, 1], [0, 0], [0, 0], pivot=[0.5, 1], anchor_max=[1, 1]),
        {"type": "GridLayoutGroup", "cellSize": [300, 350], "spacing": [36, 36],
         "columns": 3, "paddingTop": 24, "paddingBottom": 60, "fitHeight": True}],
        children=items)
    return obj(name, active=active, comps=[
        _stretch(margin_x=24, top=400, bottom=330),
        # Drags between the buttons scroll the list too.
        {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": "%s/%s/Content" % (base, name), "vertical": True,
         "horizontal": False}], children=[content])


def _tab(base, name, x, method, on):
    path = "%s/Tabs/%s" % (base, name)
    return _image(name, [0.5, 0.5], [x, 0], [470, 134], sprite=SPRITE + "TabOff", raycast=True,
                  extra=[dict({"type": "Toggle", "isOn": on, "graphic": path + "/On",
                               "group": base + "/Tabs",
                               "onValueChanged": [_call(base, "ShopPanelController", method)]},
                              **PRESS)],
                  children=[
                      _image("On", [0.5, 0.5], [0, 0], [470, 134], sprite=SPRITE + "TabOn",
                             active=on),
                      _label("Label", "SKINS" if name == "BallTab" else "BACKGROUNDS",
                             [0.5, 0.5], [0, 4], [420, 100], 54, fit=True, outline=False,
                             color=TAB_SELECT if on else (1, 1, 1, 1))])


def _buy_popup(base):
    p = base + "/BuyPopup"
    w = p + "/Window"
    b = p + "/BuyComplete"
    unlocked = LANGUAGES["EN"]["UnlockedString"]
    window = _image("Window", [0.5, 0.5], [0, 0], [860, 900], sprite=SPRITE + "Window",
                    raycast=True, children=[
        _image("Icon", [0.5, 0.5], [0, 250], [330, 330], aspect=True),
        _label("Question", "", [0.5, 0.5], [0, 0], [760, 160], 52, color=INK, fit=True,
               outline=False),
        _button("Buy", [0.5, 0.5], [0, -210], [540, 150],
                _call(p, "ShopBuyPopup", "BuyBTNClick"), [0.35, 0.85, 0.4, 1], [
            _image("Gem", [0.5, 0.5], [-110, 10], [90, 90], sprite=GEM),
            _label("Cost", "0", [0.5, 0.5], [60, 10], [240, 110], 72, align=3)]),
        # Over the question, for a moment, when the gems do not cover the price.
        _label("ShortOfGems", "NOT ENOUGH GEMS", [0.5, 0.5], [0, -112], [760, 64], 46,
               color=(0.72, 0.08, 0.08, 1), fit=True, outline=False, active=False),
        _button("Cancel", [0.5, 0.5], [0, -360], [400, 110],
                _call(p, "ShopBuyPopup", "PopupClose"), [0.62, 0.66, 0.78, 1], [
            _label("Label", "CANCEL", [0.5, 0.5], [0, 2], [340, 80], 46, fit=True)]),
    ])
    complete = _image("BuyComplete", [0.5, 0.5], [0, 0], [1000, 312], sprite=SPRITE + "Banner",
                      active=False, children=[
        _image("Icon", [0.5, 0.5], [-290, 10], [230, 230], aspect=True),
        _label("Label", unlocked, [0.5, 0.5], [110, 6], [520, 150], 78, fit=True)])
    return obj("BuyPopup", active=False, comps=[
        _stretch(), {"type": "Image", "color": [0.02, 0.02, 0.1, 0.7], "raycastTarget": True},
        {"type": "ShopBuyPopup", "PopupWindowObject": w, "iconImage": w + "/Icon",
         "descriptionText": w + "/Question", "CancelBtnText": w + "/Cancel/Label",
         "buyCostText": w + "/Buy/Cost", "BuyCompleteObject": b,
         "priceObject": w + "/Buy", "shortOfGemsLabel": w + "/ShortOfGems",
         "BuyCompleteIcon": b + "/Icon", "BuyCompleteLabel": b + "/Label"}],
        children=[window, complete])


def _random_message(base):
    return obj("RandomMessage", active=False, comps=[
        _stretch(), {"type": "Image", "color": [0.02, 0.02, 0.1, 0.7], "raycastTarget": True}],
        children=[_image("Window", [0.5, 0.5], [0, 0], [860, 640], sprite=SPRITE + "Message",
                         raycast=True, children=[
            _image("Video", [0.5, 0.5], [0, 228], [150, 120], sprite=SPRITE + "Video"),
            _label("Text", "", [0.5, 0.5], [0, -10], [760, 240], 52, color=INK, fit=True,
                   outline=False),
            _button("OK", [0.5, 0.5], [0, -220], [380, 130],
                    _call(base, "ShopPanelController", "RandomPopupOKBTn"),
                    [0.35, 0.6, 1, 1], [_label("Label", "OK", [0.5, 0.5], [0, 2], [300, 100], 60, fit=True,
                            field="OkString")]),
        ])])


def shop_panel(base, texts=None, name="ShopPanel"):
    """The panel object, hidden, to be placed at `base` (its path in the scene file);
    `texts`: the path of the scene's LocalizationController (the cancel caption's source)."""
    top = [0.5, 1]
    fields = {
        "type": "ShopPanelController",
        "BallScrolTapObject": base + "/BallScroll",
        "BGScrollTapObject": base + "/BGScroll",
        "skinTabLabel": base + "/Tabs/BallTab/Label",
        "BGTabLabel": base + "/Tabs/BGTab/Label",
        "tapselectColor": TAB_SELECT,
        "RandomSkinLabel": base + "/RandomButton/Label",
        "ballButtonList": ["%s/BallScroll/Content/Ball_%d" % (base, n) for n in range(1, BALLS + 1)],
        "BGButtonList": ["%s/BGScroll/Content/BG_%d" % (base, n) for n in range(1, BGS + 1)],
        "shopdata": SHOP_DATA,
        "gemCountLabel": base + "/Gems/Amount",
        "shopPopup": base + "/BuyPopup",
        "RandomErrorPopup": base + "/RandomMessage",
        "RandomErrorPopupTextBox": base + "/RandomMessage/Window/Text",
    }
    if texts:
        fields["localizateData"] = texts
    children = [
        _image("Header", top, [0, -110], [1080, 220], color=(0.12, 0.16, 0.45, 1)),
        _button("Close", [0, 1], [100, -110], [136, 136],
                _call(base, "ShopPanelController", "OnClosePanel"), (1, 1, 1, 1), None,
                sprite=SPRITE + "Close"),
        _label("Title", "SHOP", top, [0, -110], [480, 140], 96, fit=True, field="ShopTitleString"),
        obj("Gems", comps=[_rect([1, 1], [-180, -110], [300, 104])], children=[
            _image("Back", [0.5, 0.5], [0, 0], [300, 104], sprite=SPRITE + "TabOff",
                   color=(0.6, 0.65, 1, 1)),
            _image("Icon", [0, 0.5], [56, 0], [88, 88], sprite=GEM),
            _label("Amount", "0", [0, 0.5], [184, 2], [170, 90], 60, align=3)]),
        obj("Tabs", comps=[_rect(top, [0, -305], [1000, 140]), {"type": "ToggleGroup"}],
            children=[_tab(base, "BallTab", -250, "OnBallTapClick", True),
                      _tab(base, "BGTab", 250, "OnBGTapClick", False)]),
        _list(base, "Ball", BALLS, True),
        _list(base, "BG", BGS, False),
        _button("RandomButton", [0.5, 0], [0, 170], [760, 180],
                _call(base, "ShopPanelController", "OnRandomBallClick"), [0.3, 0.82, 0.38, 1], [
            _image("Video", [0, 0.5], [110, 4], [130, 104], sprite=SPRITE + "Video"),
            _label("Label", "RANDOM SKIN", [0.5, 0.5], [70, 4], [520, 120], 62, fit=True)]),
        _buy_popup(base),
        _random_message(base),
    ]
    return obj(name, active=False, comps=[
        _stretch(), {"type": "Image", "color": [0.27, 0.36, 0.82, 1], "raycastTarget": True},
        fields], children=children)
