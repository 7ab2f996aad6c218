"""The interface's words, one text record per language (LanguageData/XX).

Written the way a player of each language expects to read them in a phone game, not word for
word from English: short captions and buttons in capitals like the rest of the HUD,
questions and messages in sentence case. French puts a no-break space before ! ? : so the
mark never wraps onto a line of its own. Brazilian Portuguese serves every Portuguese
speaker; the Chinese records are written in their own script and vocabulary (a skin is 皮肤
on the mainland, 造型 in Taiwan).
"""
from .common import put

NBSP = "\u00a0"

# Field order of the record type (game/menu/LocalizateData).
FIELDS = [
    "TapToContinue", "SwipToStart", "YouLose", "Continue", "m_clearTextList",
    "m_clearCompleteText", "GoalString", "NoThanksString", "CancelString", "LoadingString",
    "SkinString", "BGString", "RandomSkinString", "UnlockedString", "SkinBuyPopupString",
    "BGBuyPopupString", "RandomSkinPopupString", "RandomSkinNoAdsErrorSting", "CollectString",
    "OpenString", "SkinUnlockString", "GoshopString", "GetskinString",
]

# The settings drawers' switch captions, in a group of their own (written by SoundSwitches).
SWITCH_FIELDS = ["SoundString", "MusicString", "VibrateString"]
SWITCH_TEXTS = {
    "EN": ("SOUND", "MUSIC", "VIBRATE"),
    "FR": ("SONS", "MUSIQUE", "VIBRATION"),
    "DE": ("TÖNE", "MUSIK", "VIBRATION"),
    "IT": ("SUONI", "MUSICA", "VIBRAZIONE"),
    "JA": ("効果音", "BGM", "振動"),
    "PT": ("SONS", "MÚSICA", "VIBRAÇÃO"),
    "RU": ("ЗВУКИ", "МУЗЫКА", "ВИБРАЦИЯ"),
    "ES": ("SONIDO", "MÚSICA", "VIBRACIÓN"),
    "ZH-CN": ("音效", "音乐", "振动"),
    "ZH-TW": ("音效", "音樂", "震動"),
}

LANGUAGES = {
    "EN": {
        "TapToContinue": "TAP TO CONTINUE",
        "SwipToStart": "SWIPE TO START",
        "YouLose": "STAGE FAILED",
        "Continue": "CONTINUE",
        "m_clearTextList": ["GREAT!", "AWESOME!", "AMAZING!", "PERFECT!", "FANTASTIC!"],
        "m_clearCompleteText": "STAGE CLEAR!",
        "GoalString": "GOAL",
        "NoThanksString": "NO THANKS",
        "CancelString": "CANCEL",
        "LoadingString": "LOADING…",
        "SkinString": "SKINS",
        "BGString": "BACKGROUNDS",
        "RandomSkinString": "RANDOM SKIN",
        "UnlockedString": "UNLOCKED!",
        "SkinBuyPopupString": "Do you want to buy this ball?",
        "BGBuyPopupString": "Do you want to buy this background?",
        "RandomSkinPopupString": "You already own every ball!",
        "RandomSkinNoAdsErrorSting": "No video available right now. Please try again later.",
        "CollectString": "COLLECT",
        "OpenString": "OPEN",
        "SkinUnlockString": "NEW SKIN UNLOCKED!",
        "GoshopString": "GO TO SHOP",
        "GetskinString": "GET NEW SKINS!",
    },
    "FR": {
        "TapToContinue": "TOUCHE POUR CONTINUER",
        "SwipToStart": "GLISSE POUR COMMENCER",
        "YouLose": "PERDU" + NBSP + "!",
        "Continue": "CONTINUER",
        "m_clearTextList": ["GÉNIAL" + NBSP + "!", "BRAVO" + NBSP + "!", "SUPER" + NBSP + "!",
                            "PARFAIT" + NBSP + "!", "INCROYABLE" + NBSP + "!"],
        "m_clearCompleteText": "NIVEAU RÉUSSI" + NBSP + "!",
        "GoalString": "OBJECTIF",
        "NoThanksString": "NON MERCI",
        "CancelString": "ANNULER",
        "LoadingString": "CHARGEMENT…",
        "SkinString": "SKINS",
        "BGString": "FONDS",
        "RandomSkinString": "SKIN ALÉATOIRE",
        "UnlockedString": "DÉBLOQUÉ" + NBSP + "!",
        "SkinBuyPopupString": "Acheter cette nouvelle balle" + NBSP + "?",
        "BGBuyPopupString": "Acheter ce nouveau fond" + NBSP + "?",
        "RandomSkinPopupString": "Tu as déjà toutes les balles" + NBSP + "!",
        "RandomSkinNoAdsErrorSting":
            "Aucune vidéo disponible pour le moment. Réessaie plus tard.",
        "CollectString": "RÉCUPÉRER",
        "OpenString": "OUVRIR",
        "SkinUnlockString": "NOUVEAU SKIN DÉBLOQUÉ" + NBSP + "!",
        "GoshopString": "VOIR LA BOUTIQUE",
        "GetskinString": "DE NOUVEAUX SKINS T’ATTENDENT" + NBSP + "!",
    },
    "DE": {
        "TapToContinue": "TIPPEN ZUM FORTFAHREN",
        "SwipToStart": "WISCHEN ZUM STARTEN",
        "YouLose": "VERLOREN!",
        "Continue": "WEITER",
        "m_clearTextList": ["SUPER!", "KLASSE!", "STARK!", "PERFEKT!", "WAHNSINN!"],
        "m_clearCompleteText": "LEVEL GESCHAFFT!",
        "GoalString": "ZIEL",
        "NoThanksString": "NEIN, DANKE",
        "CancelString": "ABBRECHEN",
        "LoadingString": "WIRD GELADEN …",
        "SkinString": "SKINS",
        "BGString": "HINTERGRÜNDE",
        "RandomSkinString": "ZUFALLS-SKIN",
        "UnlockedString": "FREIGESCHALTET!",
        "SkinBuyPopupString": "Möchtest du diesen Ball kaufen?",
        "BGBuyPopupString": "Möchtest du diesen Hintergrund kaufen?",
        "RandomSkinPopupString": "Du hast schon alle Bälle!",
        "RandomSkinNoAdsErrorSting":
            "Gerade ist kein Video verfügbar. Versuch es bitte später noch einmal.",
        "CollectString": "EINSAMMELN",
        "OpenString": "ÖFFNEN",
        "SkinUnlockString": "NEUER SKIN FREIGESCHALTET!",
        "GoshopString": "ZUM SHOP",
        "GetskinString": "HOL DIR NEUE SKINS!",
    },
    "IT": {
        "TapToContinue": "TOCCA PER CONTINUARE",
        "SwipToStart": "SCORRI PER INIZIARE",
        "YouLose": "HAI PERSO!",
        "Continue": "CONTINUA",
        "m_clearTextList": ["GRANDE!", "OTTIMO!", "FANTASTICO!", "PERFETTO!", "INCREDIBILE!"],
        "m_clearCompleteText": "LIVELLO COMPLETATO!",
        "GoalString": "OBIETTIVO",
        "NoThanksString": "NO, GRAZIE",
        "CancelString": "ANNULLA",
        "LoadingString": "CARICAMENTO…",
        "SkinString": "SKIN",
        "BGString": "SFONDI",
        "RandomSkinString": "SKIN CASUALE",
        "UnlockedString": "SBLOCCATO!",
        "SkinBuyPopupString": "Vuoi comprare questa pallina?",
        "BGBuyPopupString": "Vuoi comprare questo sfondo?",
        "RandomSkinPopupString": "Hai già tutte le palline!",
        "RandomSkinNoAdsErrorSting": "Nessun video disponibile al momento. Riprova più tardi.",
        "CollectString": "RACCOGLI",
        "OpenString": "APRI",
        "SkinUnlockString": "NUOVA SKIN SBLOCCATA!",
        "GoshopString": "VAI AL NEGOZIO",
        "GetskinString": "OTTIENI NUOVE SKIN!",
    },
    "JA": {
        "TapToContinue": "タップして続ける",
        "SwipToStart": "スワイプでスタート",
        "YouLose": "失敗…",
        "Continue": "コンティニュー",
        "m_clearTextList": ["すごい！", "いいね！", "ナイス！", "最高！", "完璧！"],
        "m_clearCompleteText": "ステージクリア！",
        "GoalString": "ゴール",
        "NoThanksString": "いいえ、結構です",
        "CancelString": "キャンセル",
        "LoadingString": "ロード中…",
        "SkinString": "スキン",
        "BGString": "背景",
        "RandomSkinString": "ランダムスキン",
        "UnlockedString": "解放しました！",
        "SkinBuyPopupString": "このボールを購入しますか？",
        "BGBuyPopupString": "この背景を購入しますか？",
        "RandomSkinPopupString": "すべてのボールを持っています！",
        "RandomSkinNoAdsErrorSting":
            "現在視聴できる動画がありません。しばらくしてからもう一度お試しください。",
        "CollectString": "受け取る",
        "OpenString": "開ける",
        "SkinUnlockString": "新しいスキンを解放！",
        "GoshopString": "ショップへ",
        "GetskinString": "新しいスキンをゲット！",
    },
    "PT": {
        "TapToContinue": "TOQUE PARA CONTINUAR",
        "SwipToStart": "DESLIZE PARA COMEÇAR",
        "YouLose": "VOCÊ PERDEU!",
        "Continue": "CONTINUAR",
        "m_clearTextList": ["ÓTIMO!", "DEMAIS!", "INCRÍVEL!", "PERFEITO!", "ARRASOU!"],
        "m_clearCompleteText": "FASE CONCLUÍDA!",
        "GoalString": "META",
        "NoThanksString": "NÃO, OBRIGADO",
        "CancelString": "CANCELAR",
        "LoadingString": "CARREGANDO…",
        "SkinString": "SKINS",
        "BGString": "FUNDOS",
        "RandomSkinString": "SKIN ALEATÓRIA",
        "UnlockedString": "DESBLOQUEADO!",
        "SkinBuyPopupString": "Quer comprar esta bola?",
        "BGBuyPopupString": "Quer comprar este fundo?",
        "RandomSkinPopupString": "Você já tem todas as bolas!",
        "RandomSkinNoAdsErrorSting":
            "Nenhum vídeo disponível agora. Tente novamente mais tarde.",
        "CollectString": "COLETAR",
        "OpenString": "ABRIR",
        "SkinUnlockString": "NOVA SKIN DESBLOQUEADA!",
        "GoshopString": "IR PARA A LOJA",
        "GetskinString": "GANHE NOVAS SKINS!",
    },
    "RU": {
        "TapToContinue": "НАЖМИТЕ, ЧТОБЫ ПРОДОЛЖИТЬ",
        "SwipToStart": "ПРОВЕДИТЕ, ЧТОБЫ НАЧАТЬ",
        "YouLose": "ПОРАЖЕНИЕ",
        "Continue": "ПРОДОЛЖИТЬ",
        "m_clearTextList": ["КЛАСС!", "СУПЕР!", "ОТЛИЧНО!", "ИДЕАЛЬНО!", "БЛЕСТЯЩЕ!"],
        "m_clearCompleteText": "УРОВЕНЬ ПРОЙДЕН!",
        "GoalString": "ЦЕЛЬ",
        "NoThanksString": "НЕТ, СПАСИБО",
        "CancelString": "ОТМЕНА",
        "LoadingString": "ЗАГРУЗКА…",
        "SkinString": "СКИНЫ",
        "BGString": "ФОНЫ",
        "RandomSkinString": "СЛУЧАЙНЫЙ СКИН",
        "UnlockedString": "ОТКРЫТО!",
        "SkinBuyPopupString": "Купить этот шар?",
        "BGBuyPopupString": "Купить этот фон?",
        "RandomSkinPopupString": "У вас уже есть все шары!",
        "RandomSkinNoAdsErrorSting": "Сейчас нет доступных видео. Попробуйте позже.",
        "CollectString": "ЗАБРАТЬ",
        "OpenString": "ОТКРЫТЬ",
        "SkinUnlockString": "НОВЫЙ СКИН ОТКРЫТ!",
        "GoshopString": "В МАГАЗИН",
        "GetskinString": "ПОЛУЧИТЕ НОВЫЕ СКИНЫ!",
    },
    "ES": {
        "TapToContinue": "TOCA PARA CONTINUAR",
        "SwipToStart": "DESLIZA PARA EMPEZAR",
        "YouLose": "¡HAS PERDIDO!",
        "Continue": "CONTINUAR",
        "m_clearTextList": ["¡GENIAL!", "¡MUY BIEN!", "¡INCREÍBLE!", "¡PERFECTO!",
                            "¡FANTÁSTICO!"],
        "m_clearCompleteText": "¡NIVEL SUPERADO!",
        "GoalString": "META",
        "NoThanksString": "NO, GRACIAS",
        "CancelString": "CANCELAR",
        "LoadingString": "CARGANDO…",
        "SkinString": "ASPECTOS",
        "BGString": "FONDOS",
        "RandomSkinString": "ASPECTO ALEATORIO",
        "UnlockedString": "¡DESBLOQUEADO!",
        "SkinBuyPopupString": "¿Quieres comprar esta bola?",
        "BGBuyPopupString": "¿Quieres comprar este fondo?",
        "RandomSkinPopupString": "¡Ya tienes todas las bolas!",
        "RandomSkinNoAdsErrorSting":
            "No hay vídeos disponibles ahora mismo. Inténtalo más tarde.",
        "CollectString": "RECOGER",
        "OpenString": "ABRIR",
        "SkinUnlockString": "¡NUEVO ASPECTO DESBLOQUEADO!",
        "GoshopString": "IR A LA TIENDA",
        "GetskinString": "¡CONSIGUE NUEVOS ASPECTOS!",
    },
    "ZH-CN": {
        "TapToContinue": "点击继续",
        "SwipToStart": "滑动开始",
        "YouLose": "挑战失败",
        "Continue": "继续",
        "m_clearTextList": ["太棒了！", "真厉害！", "漂亮！", "完美！", "超赞！"],
        "m_clearCompleteText": "恭喜过关！",
        "GoalString": "目标",
        "NoThanksString": "不用了，谢谢",
        "CancelString": "取消",
        "LoadingString": "加载中…",
        "SkinString": "皮肤",
        "BGString": "背景",
        "RandomSkinString": "随机皮肤",
        "UnlockedString": "已解锁！",
        "SkinBuyPopupString": "要购买这个球吗？",
        "BGBuyPopupString": "要购买这个背景吗？",
        "RandomSkinPopupString": "你已经拥有所有的球了！",
        "RandomSkinNoAdsErrorSting": "暂时没有可观看的视频，请稍后再试。",
        "CollectString": "领取",
        "OpenString": "打开",
        "SkinUnlockString": "解锁新皮肤！",
        "GoshopString": "去商店",
        "GetskinString": "获取新皮肤！",
    },
    "ZH-TW": {
        "TapToContinue": "點擊繼續",
        "SwipToStart": "滑動開始",
        "YouLose": "挑戰失敗",
        "Continue": "繼續",
        "m_clearTextList": ["太棒了！", "好厲害！", "漂亮！", "完美！", "超讚！"],
        "m_clearCompleteText": "恭喜過關！",
        "GoalString": "目標",
        "NoThanksString": "不用了，謝謝",
        "CancelString": "取消",
        "LoadingString": "載入中…",
        "SkinString": "造型",
        "BGString": "背景",
        "RandomSkinString": "隨機造型",
        "UnlockedString": "已解鎖！",
        "SkinBuyPopupString": "要購買這顆球嗎？",
        "BGBuyPopupString": "要購買這個背景嗎？",
        "RandomSkinPopupString": "你已經擁有所有的球了！",
        "RandomSkinNoAdsErrorSting": "目前沒有可觀看的影片，請稍後再試。",
        "CollectString": "領取",
        "OpenString": "打開",
        "SkinUnlockString": "解鎖新造型！",
        "GoshopString": "前往商店",
        "GetskinString": "獲得新造型！",
    },
}

# The small notice shown while the game cannot save (a read-only save, one another copy of the
# game holds, a full disk), in a group of its own (written by SaveNotice): calm, short, saying
# what is lost, not why. Room: HUD/SaveNotice/Strip/Label, 920 x 64 at 38, and
# Menu/SaveNotice/Strip/Label, 580 x 112 at 38; both shrink to half size rather than cut.
SAVE_FIELDS = ["SaveFailedString"]
SAVE_TEXTS = {
    "EN": "Your progress can't be saved right now",
    "FR": "Ta progression ne peut pas être enregistrée pour le moment",
    "DE": "Dein Fortschritt kann gerade nicht gespeichert werden",
    "IT": "Al momento non è possibile salvare i tuoi progressi",
    "JA": "現在、進行状況を保存できません",
    "PT": "Não é possível salvar seu progresso agora",
    "RU": "Сейчас не удаётся сохранить прогресс",
    "ES": "Ahora mismo no se puede guardar tu progreso",
    "ZH-CN": "当前无法保存游戏进度",
    "ZH-TW": "目前無法儲存遊戲進度",
}


# The shop's note when the gems do not cover a price.
SHOP_NOTES = {
    "EN": "NOT ENOUGH GEMS",
    "FR": "PAS ASSEZ DE GEMMES",
    "DE": "NICHT GENUG EDELSTEINE",
    "IT": "GEMME INSUFFICIENTI",
    "JA": "ジェムが足りません",
    "PT": "GEMAS INSUFICIENTES",
    "RU": "НЕ ХВАТАЕТ КРИСТАЛЛОВ",
    "ES": "GEMAS INSUFICIENTES",
    "ZH-CN": "宝石不足",
    "ZH-TW": "寶石不足",
}
FIELDS.append("NotEnoughGemsString")
for _code, _note in SHOP_NOTES.items():
    LANGUAGES[_code]["NotEnoughGemsString"] = _note


def write_languages():
    for code, texts in LANGUAGES.items():
        texts = dict(texts, **dict(zip(SWITCH_FIELDS, SWITCH_TEXTS[code])))
        texts["SaveFailedString"] = SAVE_TEXTS[code]
        fields = FIELDS + SWITCH_FIELDS + SAVE_FIELDS
        missing = [f for f in fields if f not in texts]
        extra = [f for f in texts if f not in fields]
        if missing or extra:
            raise ValueError("LanguageData/%s: missing %s, unknown %s" % (code, missing, extra))
        record = {"$type": "LocalizateData"}
        record.update((f, texts[f]) for f in fields)
        put("LanguageData/" + code, record)


# Where each field shows and how much room it has, for translators: the label (scene path
# in the game scene, HUD/..., or the main scene, Menu/...), its box in canvas units of the
# 1080 x 1920 reference screen and its bold font size. Texts wrap inside the box; labels that
# may shrink do so down to half size before anything is cut. The test run lays every record
# out in the start-up and HUD labels and fails on one that does not fit.
FIELD_NOTES = {
    "TapToContinue": "the fail screen's big button (HUD/TapToContinue/Label, 627 x 118 at "
                     "68) and the reward panel's way on after a claim "
                     "(HUD/ContinueSpot/RewardContinue/Label, 500 x 80 at 46); one line at "
                     "full size",
    "SwipToStart": "ready screen, under the stage (HUD/ReadyScreen/TapToStart): 960 x 120 at "
                   "80, one line",
    "YouLose": "fail banner (HUD/FailBanner): 1000 x 200 at 116, one line",
    "Continue": "the revive offer's button, beside its video icon "
                "(HUD/ReviveOffer/ReviveButton/Label): 494 x 118 at 68, one line; a word or two",
    "m_clearTextList": "compliments over the track (HUD/Compliment): 1000 x 200 at 120, never "
                       "shrunk, so each must fit one line at full size (about 10 capitals); "
                       "at least two, no two the same",
    "m_clearCompleteText": "stage-clear title (HUD/ClearText): 1000 x 200 at 116, one line",
    "GoalString": "ready screen, above the target count (HUD/ReadyScreen/StartGoal): 600 x 100 "
                  "at 64, one short word",
    "NoThanksString": "the small muted decline of the revive offer "
                      "(HUD/ReviveOffer/NoThanks/Label) and of the reward panel "
                      "(HUD/ContinueSpot/RewardContinue/Label): 500 x 80 at 46, one line",
    "CancelString": "shop purchase popup's button (ShopPanel/BuyPopup/Window/Cancel/Label): "
                    "340 x 80 at 46, one word",
    "LoadingString": "start-up screen (Canvas/Loading, 900 x 120 at 64) and the main menu's "
                     "black screen (Menu/BlackScreen/Loading, 900 x 140 at 72); one line",
    "SkinString": "shop tab of ball skins (ShopPanel/Tabs/BallTab/Label): 420 x 100 at 54, "
                  "one word",
    "BGString": "shop tab of backgrounds (ShopPanel/Tabs/BGTab/Label): 420 x 100 at 54, one "
                "word",
    "RandomSkinString": "shop's random button (ShopPanel/RandomButton/Label, 520 x 120 at 62) "
                        "and the reward panel's button beside its video icon "
                        "(HUD/ResultClear/RandomSkinButton/Label, 494 x 118 at 68); one line",
    "UnlockedString": "shop, after a purchase (ShopPanel/BuyPopup/BuyComplete/Label): 520 x "
                      "150 at 78, one line",
    "SkinBuyPopupString": "shop purchase popup's question for a ball "
                          "(ShopPanel/BuyPopup/Window/Question): 760 x 160 at 52, two lines",
    "BGBuyPopupString": "shop purchase popup's question for a background "
                        "(ShopPanel/BuyPopup/Window/Question): 760 x 160 at 52, two lines",
    "RandomSkinPopupString": "shop message when every ball is owned "
                             "(ShopPanel/RandomMessage/Window/Text): 760 x 240 at 52, three "
                             "lines",
    "RandomSkinNoAdsErrorSting": "shop message when no video is there for a random ball "
                                 "(ShopPanel/RandomMessage/Window/Text): 760 x 240 at 52, "
                                 "three lines",
    "CollectString": "reward panel's gem button (HUD/ResultClear/CollectButton/Label): 324 x "
                     "118 at 68, between the video icon and the multiplier; one word",
    "OpenString": "reward panel's chest button (HUD/ResultClear/OpenChestButton/Label): 494 x "
                  "118 at 68, beside the video icon; one word",
    "SkinUnlockString": "reward panel, over a won ball "
                        "(HUD/ResultClear/PopupSpot/SkinPopup/Unlock): 600 x 100 at 64, one "
                        "line",
    "GoshopString": "reward panel's shop button (HUD/ResultClear/GoShopButton/Label): 494 x 118 "
                    "at 68, beside a ball; one line",
    "GetskinString": "reward panel, over the shop button (HUD/ResultClear/GoShopLine): 900 x "
                     "100 at 60, one line",
    "NotEnoughGemsString": "shop purchase popup, over the buy button for a moment when the gems "
                           "do not cover the price (ShopPanel/BuyPopup/Window/ShortOfGems): 760 "
                           "x 64 at 46, one line",
}
