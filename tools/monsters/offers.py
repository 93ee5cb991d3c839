"""Offers and booster controls: the stands in rooms that offer a booster, a skin or a vehicle for
an ad (each opens the gift pop-up), and the play screen's booster buttons with their countdowns,
the shield's badge, the jetpack button and the play-time clock (one template the play screen
places with one line)."""
from common import box, mesh, node, template, write

S = "@Prefabs/UI/Sprites/"
MAT = "@Prefabs/Monsters/Materials/"


def rect(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite, color, sliced=False, raycast=False, **kw):
    d = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        d["sprite"] = S + sprite
    if sliced:
        d["imageType"] = "Sliced"
    d.update(kw)
    return d


def text(value, size, color="#FFFFFF"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter"}


def countdown(ident, pos, size=(118, 118)):
    """A ring that empties with the time left and the whole seconds in it."""
    return {"name": "CountDown", "id": ident, "components": [
        rect((0.5, 0.5), (0.5, 0.5), pos, size),
        {"type": "CountDownGroupQv", "progressImage": "#%sRing/Image" % ident, "timeText": "#%sText/Text" % ident}],
        "children": [
            {"name": "Shade", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                             image("Circle", "#000000A0")]},
            {"name": "Ring", "id": ident + "Ring", "components": [
                rect((0, 0), (1, 1), (0, 0), (0, 0)),
                image("RingThick", "#FFD34A", fillMethod="Radial360", fillAmount=1)]},
            {"name": "Text", "id": ident + "Text", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                                 text("", 44)]}]}


def booster_button(name, booster, key, pos, color):
    """A round button with the booster's avatar and its coin price (or an ad badge); in use it
    shows its countdown instead."""
    return {"name": name, "id": key, "components": [
        rect((1, 0.5), (1, 0.5), pos, (124, 124)),
        image("Circle", color, raycast=True, raycastPadding=20),
        {"type": "ButtonScale", "transition": "ColorTint"},
        {"type": "RewardButtonQv", "freeGroup": "#%sFree" % key, "buyGroup": "#%sBuy" % key,
         "adsGroup": "#%sAds" % key, "priceText": "#%sPrice/Text" % key},
        {"type": "BoosterButtonQv", "booster": "@Datas/Boosters/" + booster, "rewardButton": "#%s/RewardButtonQv" % key,
         "bgImage": "#%s/Image" % key, "avatarImage": "#%sAvatar/Image" % key, "countDown": "#%sCount/CountDownGroupQv" % key,
         "useGroup": "#%sCount" % key, "unuseGroup": "#%sIdle" % key, "useBG": S + "Circle", "normalBG": S + "Circle"}],
        "children": [
            {"name": "Idle", "id": key + "Idle", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))], "children": [
                {"name": "Avatar", "id": key + "Avatar", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 6), (70, 70)),
                                                                        image(None, "#FFFFFF")]},
                {"name": "Free", "id": key + "Free", "components": [rect((0.5, 0), (0.5, 0), (0, -10), (90, 36))]},
                {"name": "Buy", "id": key + "Buy", "components": [
                    rect((0.5, 0), (0.5, 0), (0, -10), (100, 38)), image("Pill", "#1F2A44E6", sliced=True)],
                 "children": [
                     {"name": "Coin", "components": [rect((0, 0.5), (0, 0.5), (18, 0), (26, 26)),
                                                     image("Coin", "#FFFFFF")]},
                     {"name": "Price", "id": key + "Price", "components": [
                         rect((0.3, 0), (1, 1), (0, 0), (0, 0)), text("", 26)]}]},
                {"name": "Ads", "id": key + "Ads", "components": [
                    rect((0.5, 0), (0.5, 0), (0, -10), (84, 38)), image("Pill", "#E8453C", sliced=True)],
                 "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                                text("AD", 26)]}]}]},
            dict(countdown(key + "Count", (0, 0)), active=False)]}


def shield_count():
    """The shield's countdown ring with its avatar on top (both hide when the shield ends)."""
    c = countdown("shieldCount", (0, 0))
    c["children"].append({"name": "Avatar", "id": "shieldAvatar", "components": [
        rect((0.5, 1), (0.5, 1), (0, 18), (48, 48)), image(None, "#FFFFFF")]})
    return c


def controls():
    right = -92
    bar = {"name": "BoosterControls", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))], "children": [
        booster_button("SpeedButton", "SpeedBooster", "speedBtn", (right, 80), "#3A7BD5"),
        booster_button("JumpButton", "DoubleJumpBooster", "jumpBtn", (right, -95), "#8E6BBF"),
        {"name": "JetpackButton", "id": "jetBtn", "components": [
            rect((1, 0.5), (1, 0.5), (right - 175, 80), (124, 124)),
            image("Circle", "#F2994A", raycast=True, raycastPadding=20),
            {"type": "ButtonScale", "transition": "ColorTint"},
            {"type": "VehicleButtonQv", "wingData": "@Characters/Vehicles/JetpackVehicle"}],
         "children": [
             {"name": "Icon", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 6), (70, 70)),
                                             image("IconJetpack", "#FFFFFF")]},
             {"name": "Ads", "components": [rect((0.5, 0), (0.5, 0), (0, -10), (84, 38)),
                                            image("Pill", "#E8453C", sliced=True)],
              "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("AD", 26)]}]}]},
        # The shield's badge: shown while the shield is in force, from any source.
        {"name": "ShieldBadge", "components": [
            rect((1, 0.5), (1, 0.5), (right - 175, -95), (124, 124)),
            {"type": "BoosterCountDownQv", "avatar": "#shieldAvatar/Image", "booster": "@Datas/Boosters/ShieldBooster",
             "countDown": "#shieldCount/CountDownGroupQv"}],
         "children": [shield_count()]},
        # The play-time clock beside the coin counter.
        {"name": "Clock", "components": [
            rect((0.5, 1), (0.5, 1), (330, -40), (200, 76), (0.5, 1)), image("Pill", "#1F2A44B3", sliced=True),
            {"type": "TimeDisplayQv", "timeText": "#clockText/Text"}],
         "children": [{"name": "Text", "id": "clockText", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                                         text("00:00", 34)]}]}]}
    write("Prefabs/UI/BoosterControls.json", template(bar))


def stand(name, kind, fields, color, icon_mat):
    """A pedestal with a turning display and a glowing ring; walking into it offers the thing."""
    return template({"name": name, "layer": "IgnoreRaycast", "components": [
        box((2.0, 2.4, 2.0), (0, 1.2, 0), trigger=True),
        dict({"type": kind, "main": "#stand", "modelParent": "#display"}, **fields)],
        "children": [node("Stand", id="stand", children=[
            mesh("Base", "cylinder", MAT + "ArenaWall", (0, 0.2, 0), (1.3, 0.2, 1.3), static=True),
            mesh("Ring", "cylinder", icon_mat, (0, 0.42, 0), (1.45, 0.02, 1.45), shadows=False, static=True),
            {"name": "Display", "id": "display", "position": [0, 0.5, 0],
             "components": [{"type": "AutoRotateQv", "rotateSpeed": [0, 60, 0]}],
             "children": [] if kind != "GetBoosterPointQv" else [
                 mesh("Orb", "sphere", icon_mat, (0, 0.7, 0), (0.6, 0.6, 0.6))]}])]})


def points():
    from common import material
    material("OfferSpeed", "Lit", "#3A7BD5", emission="#0B2040")
    material("OfferShield", "Lit", "#4BC6E8", emission="#0B3040")
    material("OfferSkin", "Lit", "#FFB020", emission="#3A2500")
    material("OfferJet", "Lit", "#F2994A", emission="#3A1A05")
    write("Prefabs/Interact/OfferSpeed.json", stand("OfferSpeed", "GetBoosterPointQv",
                                                      {"booster": "@Datas/Boosters/SpeedBooster"}, "#3A7BD5",
                                                      MAT + "OfferSpeed"))
    write("Prefabs/Interact/OfferShield.json", stand("OfferShield", "GetBoosterPointQv",
                                                       {"booster": "@Datas/Boosters/ShieldBooster"}, "#4BC6E8",
                                                       MAT + "OfferShield"))
    write("Prefabs/Interact/OfferSkin.json", stand("OfferSkin", "GetSkinPointQv",
                                                     {"shopData": "@Datas/Skins/SkinKnight"}, "#FFB020",
                                                     MAT + "OfferSkin"))
    write("Prefabs/Interact/OfferJetpack.json", stand("OfferJetpack", "GetVehiclePointQv",
                                                        {"currentVehicle": "@Characters/Vehicles/JetpackVehicle"},
                                                        "#F2994A", MAT + "OfferJet"))


def make():
    controls()
    points()
