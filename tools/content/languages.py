"""The interface's words, one text record per language (LanguageData/XX).

Written the way a player of each language expects to read them in a phone game, not word for
word from English: short captions and buttons in capitals like the rest of the HUD,
questions and messages in sentence case. French puts a no-break space before ! ? : so the
mark never wraps onto a line of its own. Brazilian Portuguese serves every Portuguese
speaker; the Chinese records are written in their own script and vocabulary (a skin is 皮肤
on the mainland, 造型 in Taiwan).

Japanese and Chinese write no spaces, so every one of their texts is given as its phrases
(`phrase`): a line breaks only between two of them, never inside a word such as 結構 or 謝謝.
"""
from .common import put

NBSP = "\u00a0"
# Between two phrases of a Japanese or Chinese text: the only place its line may break.
PHRASE_MARK = "\u200b"
CJK_RECORDS = ("JA", "ZH-CN", "ZH-TW")


def phrase(*parts):
    """A Japanese or Chinese text from its phrases. A text of one phrase carries the mark at
    its end, so it is never broken at all."""
    return PHRASE_MARK.join(parts) + (PHRASE_MARK if len(parts) == 1 else "")


# Field order of the record type (game/locale/LocalizateData).
FIELDS = [
    "TapToContinue", "SwipToStart", "YouLose", "Continue", "m_clearTextList",
    "m_clearCompleteText", "GoalString", "NoThanksString", "CancelString", "LoadingString",
    "SkinString", "BGString", "RandomSkinString", "UnlockedString", "SkinBuyPopupString",
    "BGBuyPopupString", "RandomSkinPopupString", "RandomSkinNoAdsErrorSting", "CollectString",
    "OpenString", "SkinUnlockString", "GoshopString", "GetskinString",
    # The HUD's, menu's and shop's own captions, and the desktop's stand-in video screen.
    "NextString", "ClaimString", "RetryString", "ReviveTitleString", "GetReadyString",
    "ShopTitleString", "SettingsString", "PrivacyString", "DevString", "OkString",
    "VideoTitleString", "VideoNoteString",
]

# The settings drawers' switch captions, in a group of their own (written by SoundSwitches).
SWITCH_FIELDS = ["SoundString", "MusicString", "VibrateString"]
SWITCH_TEXTS = {
    "EN": ("SOUND", "MUSIC", "VIBRATE"),
    "FR": ("SONS", "MUSIQUE", "VIBRATION"),
    "DE": ("TÖNE", "MUSIK", "VIBRATION"),
    "IT": ("SUONI", "MUSICA", "VIBRAZIONE"),
    "JA": (phrase("効果音"), "BGM", phrase("振動")),
    "PT": ("SONS", "MÚSICA", "VIBRAÇÃO"),
    "RU": ("ЗВУКИ", "МУЗЫКА", "ВИБРАЦИЯ"),
    "ES": ("SONIDO", "MÚSICA", "VIBRACIÓN"),
    "ZH-CN": (phrase("音效"), phrase("音乐"), phrase("振动")),
    "ZH-TW": (phrase("音效"), phrase("音樂"), phrase("震動")),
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
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": "NEXT",
        "ClaimString": "CLAIM",
        "RetryString": "RETRY",
        "ReviveTitleString": "CONTINUE?",
        "GetReadyString": "GET READY!",
        "ShopTitleString": "SHOP",
        "SettingsString": "SETTINGS",
        "PrivacyString": "PRIVACY",
        "DevString": "DEV",
        "OkString": "OK",
        "VideoTitleString": "REWARDED VIDEO",
        "VideoNoteString": "A stand-in for the publisher’s ad",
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
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": "SUIVANT",
        "ClaimString": "OBTENIR",
        "RetryString": "RÉESSAYER",
        "ReviveTitleString": "CONTINUER" + NBSP + "?",
        "GetReadyString": "PRÉPARE-TOI" + NBSP + "!",
        "ShopTitleString": "BOUTIQUE",
        "SettingsString": "RÉGLAGES",
        "PrivacyString": "VIE PRIVÉE",
        "DevString": "DÉV",
        "OkString": "OK",
        "VideoTitleString": "VIDÉO RÉCOMPENSÉE",
        "VideoNoteString": "Écran provisoire à la place de la pub de l’éditeur",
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
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": "WEITER",
        "ClaimString": "ABHOLEN",
        "RetryString": "NOCHMAL",
        "ReviveTitleString": "WEITERSPIELEN?",
        "GetReadyString": "MACH DICH BEREIT!",
        "ShopTitleString": "SHOP",
        "SettingsString": "EINSTELLUNGEN",
        "PrivacyString": "DATENSCHUTZ",
        "DevString": "DEV",
        "OkString": "OK",
        "VideoTitleString": "BELOHNUNGSVIDEO",
        "VideoNoteString": "Platzhalter für die Werbung des Publishers",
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
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": "AVANTI",
        "ClaimString": "RISCUOTI",
        "RetryString": "RIPROVA",
        "ReviveTitleString": "CONTINUARE?",
        "GetReadyString": "PREPARATI!",
        "ShopTitleString": "NEGOZIO",
        "SettingsString": "IMPOSTAZIONI",
        "PrivacyString": "PRIVACY",
        "DevString": "DEV",
        "OkString": "OK",
        "VideoTitleString": "VIDEO CON PREMIO",
        "VideoNoteString": "Segnaposto per la pubblicità dell’editore",
    },
    "JA": {
        "TapToContinue": phrase("タップして", "続ける"),
        "SwipToStart": phrase("スワイプで", "スタート"),
        "YouLose": phrase("失敗…"),
        "Continue": phrase("コンティニュー"),
        "m_clearTextList": [phrase("すごい！"), phrase("いいね！"), phrase("ナイス！"),
                            phrase("最高！"), phrase("完璧！")],
        "m_clearCompleteText": phrase("ステージ", "クリア！"),
        "GoalString": phrase("ゴール"),
        "NoThanksString": phrase("いいえ、", "結構です"),
        "CancelString": phrase("キャンセル"),
        "LoadingString": phrase("ロード中…"),
        "SkinString": phrase("スキン"),
        "BGString": phrase("背景"),
        "RandomSkinString": phrase("ランダム", "スキン"),
        "UnlockedString": phrase("解放しました！"),
        "SkinBuyPopupString": phrase("この", "ボールを", "購入しますか？"),
        "BGBuyPopupString": phrase("この", "背景を", "購入しますか？"),
        "RandomSkinPopupString": phrase("すべての", "ボールを", "持っています！"),
        "RandomSkinNoAdsErrorSting": phrase(
            "現在", "視聴できる", "動画が", "ありません。", "しばらく", "してから", "もう一度",
            "お試し", "ください。"),
        "CollectString": phrase("受け取る"),
        "OpenString": phrase("開ける"),
        "SkinUnlockString": phrase("新しい", "スキンを", "解放！"),
        "GoshopString": phrase("ショップへ"),
        "GetskinString": phrase("新しい", "スキンを", "ゲット！"),
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": phrase("次へ"),
        "ClaimString": phrase("もらう"),
        "RetryString": phrase("リトライ"),
        "ReviveTitleString": phrase("コンティニュー？"),
        "GetReadyString": phrase("準備は", "いい？"),
        "ShopTitleString": phrase("ショップ"),
        "SettingsString": phrase("設定"),
        "PrivacyString": phrase("プライバシー"),
        "DevString": phrase("開発"),
        "OkString": "OK",
        "VideoTitleString": phrase("リワード", "動画"),
        "VideoNoteString": phrase("パブリッシャーの", "広告の", "仮画面です"),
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
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": "PRÓXIMA",
        "ClaimString": "RESGATAR",
        "RetryString": "TENTAR DE NOVO",
        "ReviveTitleString": "CONTINUAR?",
        "GetReadyString": "PREPARE-SE!",
        "ShopTitleString": "LOJA",
        "SettingsString": "CONFIGURAÇÕES",
        "PrivacyString": "PRIVACIDADE",
        "DevString": "DEV",
        "OkString": "OK",
        "VideoTitleString": "VÍDEO PREMIADO",
        "VideoNoteString": "Substituto do anúncio da editora",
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
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": "ДАЛЕЕ",
        "ClaimString": "ПОЛУЧИТЬ",
        "RetryString": "ЕЩЁ РАЗ",
        "ReviveTitleString": "ПРОДОЛЖИТЬ?",
        "GetReadyString": "ПРИГОТОВЬТЕСЬ!",
        "ShopTitleString": "МАГАЗИН",
        "SettingsString": "НАСТРОЙКИ",
        "PrivacyString": "ПРИВАТНОСТЬ",
        "DevString": "ТЕСТ",
        "OkString": "ОК",
        "VideoTitleString": "ВИДЕО С НАГРАДОЙ",
        "VideoNoteString": "Заглушка вместо рекламы издателя",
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
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": "SIGUIENTE",
        "ClaimString": "RECLAMAR",
        "RetryString": "REINTENTAR",
        "ReviveTitleString": "¿CONTINUAR?",
        "GetReadyString": "¡PREPÁRATE!",
        "ShopTitleString": "TIENDA",
        "SettingsString": "AJUSTES",
        "PrivacyString": "PRIVACIDAD",
        "DevString": "DEV",
        "OkString": "ACEPTAR",
        "VideoTitleString": "VÍDEO CON RECOMPENSA",
        "VideoNoteString": "Sustituto del anuncio del editor",
    },
    "ZH-CN": {
        "TapToContinue": phrase("点击", "继续"),
        "SwipToStart": phrase("滑动", "开始"),
        "YouLose": phrase("挑战", "失败"),
        "Continue": phrase("继续"),
        "m_clearTextList": [phrase("太棒了！"), phrase("真厉害！"), phrase("漂亮！"),
                            phrase("完美！"), phrase("超赞！")],
        "m_clearCompleteText": phrase("恭喜", "过关！"),
        "GoalString": phrase("目标"),
        "NoThanksString": phrase("不用了，", "谢谢"),
        "CancelString": phrase("取消"),
        "LoadingString": phrase("加载中…"),
        "SkinString": phrase("皮肤"),
        "BGString": phrase("背景"),
        "RandomSkinString": phrase("随机", "皮肤"),
        "UnlockedString": phrase("已解锁！"),
        "SkinBuyPopupString": phrase("要购买", "这个球吗？"),
        "BGBuyPopupString": phrase("要购买", "这个背景吗？"),
        "RandomSkinPopupString": phrase("你已经", "拥有", "所有的球了！"),
        "RandomSkinNoAdsErrorSting": phrase("暂时", "没有", "可观看的", "视频，", "请", "稍后",
                                          "再试。"),
        "CollectString": phrase("领取"),
        "OpenString": phrase("打开"),
        "SkinUnlockString": phrase("解锁", "新皮肤！"),
        "GoshopString": phrase("去商店"),
        "GetskinString": phrase("获取", "新皮肤！"),
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": phrase("下一关"),
        "ClaimString": phrase("收下"),
        "RetryString": phrase("重试"),
        "ReviveTitleString": phrase("继续", "游戏？"),
        "GetReadyString": phrase("准备", "好了吗？"),
        "ShopTitleString": phrase("商店"),
        "SettingsString": phrase("设置"),
        "PrivacyString": phrase("隐私"),
        "DevString": phrase("开发"),
        "OkString": phrase("确定"),
        "VideoTitleString": phrase("奖励", "视频"),
        "VideoNoteString": phrase("发行商", "广告的", "替代画面"),
    },
    "ZH-TW": {
        "TapToContinue": phrase("點擊", "繼續"),
        "SwipToStart": phrase("滑動", "開始"),
        "YouLose": phrase("挑戰", "失敗"),
        "Continue": phrase("繼續"),
        "m_clearTextList": [phrase("太棒了！"), phrase("好厲害！"), phrase("漂亮！"),
                            phrase("完美！"), phrase("超讚！")],
        "m_clearCompleteText": phrase("恭喜", "過關！"),
        "GoalString": phrase("目標"),
        "NoThanksString": phrase("不用了，", "謝謝"),
        "CancelString": phrase("取消"),
        "LoadingString": phrase("載入中…"),
        "SkinString": phrase("造型"),
        "BGString": phrase("背景"),
        "RandomSkinString": phrase("隨機", "造型"),
        "UnlockedString": phrase("已解鎖！"),
        "SkinBuyPopupString": phrase("要購買", "這顆球嗎？"),
        "BGBuyPopupString": phrase("要購買", "這個背景嗎？"),
        "RandomSkinPopupString": phrase("你已經", "擁有", "所有的球了！"),
        "RandomSkinNoAdsErrorSting": phrase("目前", "沒有", "可觀看的", "影片，", "請", "稍後",
                                          "再試。"),
        "CollectString": phrase("領取"),
        "OpenString": phrase("打開"),
        "SkinUnlockString": phrase("解鎖", "新造型！"),
        "GoshopString": phrase("前往", "商店"),
        "GetskinString": phrase("獲得", "新造型！"),
        # The HUD's, menu's and shop's own captions; the stand-in video screen.
        "NextString": phrase("下一關"),
        "ClaimString": phrase("收下"),
        "RetryString": phrase("重試"),
        "ReviveTitleString": phrase("繼續", "遊戲？"),
        "GetReadyString": phrase("準備", "好了嗎？"),
        "ShopTitleString": phrase("商店"),
        "SettingsString": phrase("設定"),
        "PrivacyString": phrase("隱私權"),
        "DevString": phrase("開發"),
        "OkString": phrase("確定"),
        "VideoTitleString": phrase("獎勵", "影片"),
        "VideoNoteString": phrase("發行商", "廣告的", "替代畫面"),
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
    "JA": phrase("現在、", "進行状況を", "保存できません"),
    "PT": "Não é possível salvar seu progresso agora",
    "RU": "Сейчас не удаётся сохранить прогресс",
    "ES": "Ahora mismo no se puede guardar tu progreso",
    "ZH-CN": phrase("当前", "无法保存", "游戏进度"),
    "ZH-TW": phrase("目前", "無法儲存", "遊戲進度"),
}


# The shop's note when the gems do not cover a price.
SHOP_NOTES = {
    "EN": "NOT ENOUGH GEMS",
    "FR": "PAS ASSEZ DE GEMMES",
    "DE": "NICHT GENUG EDELSTEINE",
    "IT": "GEMME INSUFFICIENTI",
    "JA": phrase("ジェムが", "足りません"),
    "PT": "GEMAS INSUFICIENTES",
    "RU": "НЕ ХВАТАЕТ КРИСТАЛЛОВ",
    "ES": "GEMAS INSUFICIENTES",
    "ZH-CN": phrase("宝石不足"),
    "ZH-TW": phrase("寶石不足"),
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
        if code in CJK_RECORDS:
            for f in fields:
                values = texts[f] if isinstance(texts[f], list) else [texts[f]]
                for v in values:
                    if any(ord(ch) > 0x2E80 for ch in v) and PHRASE_MARK not in v:
                        raise ValueError("LanguageData/%s: %s %r is not given as phrase(...)"
                                         % (code, f, v))
        record = {"$type": "LocalizateData"}
        record.update((f, texts[f]) for f in fields)
        put("LanguageData/" + code, record)


# Where each field shows and how much room it has, for translators: the label (scene path
# in the game scene, HUD/..., or the main scene, Menu/...), its box in canvas units of the
# 1080 x 1920 reference screen and its bold font size. Texts wrap inside the box; labels that
# may shrink do so down to half size before anything is cut. The test run lays every record
# out in the start-up and HUD labels and fails on one that does not fit.
FIELD_NOTES = {
    "TapToContinue": "the fail screen's big button (HUD/TapToContinue/Label, 627 x 118 at 68) and "
                     "the reward panel's way on after a claim "
                     "(HUD/ContinueSpot/RewardContinue/Label, 680 x 120 at 50); one line at full "
                     "size",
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
                      "(HUD/ContinueSpot/RewardContinue/Label): 680 x 120 at 50, one line",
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
                     "130 at 60, one line or two; it shrinks no further than 50",
    "NextString": "result screen's next button, beside its arrow (HUD/NextButton/Label): 330 x 93 "
                  "at 54, one word",
    "ClaimString": "reward panel's claim button, beside a gem (HUD/ResultClear/ClaimButton/Label): "
                   "494 x 118 at 68, one word",
    "RetryString": "result screen's retry button, beside its arrow (HUD/RetryButton/Label): 330 x "
                   "93 at 54, one word or two",
    "ReviveTitleString": "the revive offer's title (HUD/ReviveOffer/Title): 900 x 140 at 100, "
                         "one line",
    "GetReadyString": "the revived stage's countdown title (HUD/RevivePanel/Title): 900 x 120 "
                      "at 80, one line",
    "ShopTitleString": "the shop's title (ShopPanel/Title): 480 x 140 at 96, one word",
    "SettingsString": "the settings buttons show a gear alone; kept for a caption that names the "
                      "settings (300 x 114 at 56), one word",
    "PrivacyString": "the settings drawers' consent button (HUD/Settings/Privacy/Label, 289 x 81 at "
                     "46; Menu/Settings/Privacy/Label, 329 x 81 at 46): a word or two",
    "DevString": "the developer button, shown to developers only (HUD/DevButton/Label, 97 x 56 at "
                 "32; Menu/DevButton/Label, 90 x 62 at 36): a short word",
    "OkString": "the shop message's button (ShopPanel/RandomMessage/Window/OK/Label): 300 x "
                "100 at 60, one word",
    "VideoTitleString": "the desktop's stand-in for a rewarded video, its title: 1000 x 160 at "
                        "96, one line",
    "VideoNoteString": "the desktop's stand-in for a rewarded video, under its title: 1000 x 90 "
                       "at 48, one line",
    "NotEnoughGemsString": "shop purchase popup, over the buy button for a moment when the gems "
                           "do not cover the price (ShopPanel/BuyPopup/Window/ShortOfGems): 760 "
                           "x 64 at 46, one line",
}
