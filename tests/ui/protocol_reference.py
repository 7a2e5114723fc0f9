#!/usr/bin/env python3
"""Golden deal protocols for notes_test.cpp.

Written from the description of the notes dialog's protocol, apart from the C++ writer, so that the
expected bytes do not come from the code they check. The deals are the ones notes_test.cpp plays;
their facts (hands, widow, answers, tricks, the settlement's texts) are given below as data. Run it
to write the files under tests/ui/golden/:

    python3 tests/ui/protocol_reference.py

The document: font 0 the editor's font (Arial, 8 points: \\fs16), font 1 Symbol two points larger
(\\fs20); colours 1 black, 2 red, 3 navy. Each line is a paragraph ended by "\\par" and CR LF but the
last; a line that starts a table sets its tab stops (points * 20 twips). A run is
"\\plain\\f<font>\\fs<size>\\cf<colour>", its style words, a blank and the text, every byte as \\'hh of
its Windows-1251 code and each tab as "\\tab "; a run goes on while the look stays the same.
"""
import os

SIZE = 8
SUITS = "scdh"  # spades, clubs, diamonds, hearts
SYMBOLS = {"s": 0xAA, "c": 0xA7, "d": 0xA8, "h": 0xA9}
RANKS = ["7", "8", "9", "10", "J", "Q", "K", "A"]
NAMES = ["7", "8", "9", "10", "J", "Q", "K", "A"]  # card names after the suit letter
COLUMNS = ("W", "E", "S")
BLACK, RED, NAVY = 1, 2, 3
SEPARATOR = "=" * 56
DIAGRAM_TABS = [10, 130, 250, 500]
TABLE_TABS = [10, 70, 130, 200, 230, 265, 300, 335, 500]
RESULT_TABS = [10, 70, 120, 170, 500]

# The conventions dialog's texts: captions and the chosen items.
CAPTIONS = {
    "GroupBox7": "Разновидность преферанса", "WhistSheet": "Вист", "RaspasSheet": "Распасы", "OtherSheet": "Прочие",
    "rGentlmanWhist": "Вист", "rResponsibleWhist": "Ответственность вистующего",
    "rStalingrad": "Сталинград (6 пик)", "rWhistPassHalfAllowed": "Пол виста после паса",
    "rCheckedOnly10": "Десятерная", "rCollectiveResponce": "Ответственность за недобор",
    "rAbandon3Allowed": "Без трех", "rProgression": "Прогрессия", "rRaspasSliding": "Сдача на распасах",
    "rRaspasExit": "Выход из распасов", "rFaceUpWidow": "Прикуп на распасах",
    "rRemiseExitAllowed": "Выход из распасов на ремизе", "gPenalty": "Штраф за взятку", "rGoraDivider": "Гора",
    "rFirstTurnDown": "Первый ход вистующего", "rConsolation": "Консоляция", "rMisereStop": "После мизера",
    "rWidowTrickPrice": "Взятки в прикупе", "TrickGroup": "Взяткой считается", "rAceTrick": "Туз - 1",
    "rAceKingTrick": "Туз+Король - 2", "rZentavelTrick": "Зентавель - 1", "rTwoAceTrick": "Туз+Туз - 3",
}

# The rules of a new game, as each line shows them.
DEFAULT_RULES = {
    "rGentlmanWhist": "Жлобский ", "rResponsibleWhist": "Половина стоимости игры",
    "rStalingrad": "не обязательно", "rWhistPassHalfAllowed": "не допускается",
    "rCheckedOnly10": "Вистуется", "rCollectiveResponce": "Последний вистующий",
    "rAbandon3Allowed": "не допускается", "rProgression": "Отсутствует (x1,x1,x1,x1...)",
    "rRaspasSliding": "скользящий", "rRaspasExit": "Простой (6,6,6,6...)",
    "rFaceUpWidow": "не открывается", "rRemiseExitAllowed": "не разрешен", "gPenalty": "1 очко в гору",
    "rFirstTurnDown": "В светлую", "rConsolation": "по 10 вистов", "rMisereStop": "Сдача переходит",
    "rWidowTrickPrice": "Вистующие не пишут",
}


def escape(text):
    return "".join("\\'%02x" % b for b in text.encode("cp1251"))


class Protocol:
    """Lines of runs; a run is [text, look], a look (symbol, bold, underline, strike, colour)."""

    def __init__(self):
        self.lines = []

    def line(self, tabs=None):
        self.lines.append((tabs, []))

    def add(self, text, bold=False, underline=False, strike=False, colour=BLACK, symbol=False):
        if not text:
            return
        look = (symbol, bold, underline, strike, colour)
        runs = self.lines[-1][1]
        if runs and runs[-1][1] == look:
            runs[-1][0] += text
        else:
            runs.append([text, look])

    def text_line(self, text, **look):
        self.line()
        self.add(text, **look)

    # The pieces of the protocol.
    def symbol(self, suit):
        self.add(suit, colour=RED if suit in "dh" else BLACK, symbol=True)

    def holding(self, suit, cards, struck=(), blanks=False):
        self.symbol(suit)
        ranks = [r for r in reversed(RANKS) if suit + r in cards]
        if not ranks:
            self.add(" —", bold=True)
        for r in ranks:
            text = (" " if blanks else "") + r
            if suit + r in struck:
                self.add(text, strike=True)
            else:
                self.add(text, bold=True)

    def card_list(self, cards):
        for suit in "hdcs":
            if any(c[0] == suit for c in cards):
                self.holding(suit, cards)
                self.add(" ")

    def answer(self, text):
        """A term text in black bold; "#x" is the symbol of suit x."""
        if "#" in text:
            before, after = text.split("#", 1)
            self.add(before, bold=True)
            self.symbol(after[0])
            self.add(after[1:], bold=True)
        else:
            self.add(text, bold=True)

    def separator(self):
        self.line()
        self.text_line(SEPARATOR)

    def rtf(self):
        out = ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}\r\n"
               "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
               "{\\pard\\plain\r\n")
        paragraphs = []
        for tabs, runs in self.lines:
            text = ""
            if tabs:
                text += "\\pard" + "".join("\\tx%d" % (t * 20) for t in tabs)
            for run, (symbol, bold, underline, strike, colour) in runs:
                if symbol:
                    text += "\\plain\\f1\\fs%d\\cf%d " % ((SIZE + 2) * 2, colour)
                    text += "".join("\\'%02x" % SYMBOLS[s] for s in run)
                    continue
                words = [w for w, on in (("b", bold), ("ul", underline), ("strike", strike)) if on]
                text += "\\plain\\f0\\fs%d\\cf%d" % (SIZE * 2, colour)
                text += "".join("\\" + w for w in words) + " "
                text += "\\tab ".join(escape(piece) for piece in run.split("\t"))
            paragraphs.append(text)
        return out + "\\par\r\n".join(paragraphs) + "}\r\n}\r\n"


def mark(deal, letter):
    return letter + ("*" if deal["first"] == letter else " ")


def conventions(p, deal):
    rules = dict(DEFAULT_RULES, **deal.get("rules", {}))
    rostov = deal.get("style") == "Ростов"
    p.text_line(CAPTIONS["GroupBox7"] + ": " + deal.get("style", "Сочи") + " ", bold=True)
    pages = [
        ("WhistSheet", ":", ["rGentlmanWhist", "rResponsibleWhist", "rStalingrad", "rWhistPassHalfAllowed",
                             "rCheckedOnly10", "rCollectiveResponce", "rAbandon3Allowed"]),
        ("RaspasSheet", ": ", ["rProgression", "rRaspasSliding", "rRaspasExit", "rFaceUpWidow",
                               "rRemiseExitAllowed", "gPenalty"]),
        ("OtherSheet", ":", ["rFirstTurnDown"] + (["rConsolation"] if rostov else []) +
         ["rMisereStop", "rWidowTrickPrice"]),
    ]
    for page, end, groups in pages:
        p.text_line(CAPTIONS[page] + end, bold=True)
        for group in groups:
            p.text_line("  - " + CAPTIONS[group] + ":" + rules[group])
    if deal.get("widow_tricks"):
        p.text_line("  - " + CAPTIONS["TrickGroup"] + ": " +
                    ", ".join(CAPTIONS[box] for box in deal["widow_tricks"]))
    p.line()


def hand_row(p, deal, letter, suit):
    p.add("\t")
    p.holding(suit, deal["hands"][letter], deal.get("struck", ()), blanks=True)


def two_cards(p, cards):
    for card in cards:  # the higher first
        p.card_list([card])


def diagram(p, deal):
    p.line(DIAGRAM_TABS)
    hand_row(p, deal, "W", "s"); p.add("\t"); hand_row(p, deal, "E", "s")
    p.line()
    hand_row(p, deal, "W", "c")
    p.add("\t" + mark(deal, "W") + "     " + mark(deal, "E"), bold=True, colour=NAVY)
    hand_row(p, deal, "E", "c")
    p.line()
    hand_row(p, deal, "W", "d")
    p.add("\t     " + mark(deal, "S"), bold=True, colour=NAVY)
    hand_row(p, deal, "E", "d")
    p.line()
    hand_row(p, deal, "W", "h"); p.add("\t"); hand_row(p, deal, "E", "h")
    p.line()
    p.add("\t"); hand_row(p, deal, "S", "s")
    p.line()
    p.add("\t"); p.add("Прикуп: ", colour=NAVY); two_cards(p, deal["widow"])
    hand_row(p, deal, "S", "c")
    p.add("\t")
    if deal.get("contract"):
        letter, text = deal["contract"]
        p.add(letter + ": ", bold=True, colour=NAVY)
        p.answer(text)
    whist = deal.get("whist", [])
    p.line()
    p.add("\t")
    if deal.get("discard"):
        p.add("Снос: ", colour=NAVY); two_cards(p, deal["discard"])
    hand_row(p, deal, "S", "d")
    if whist:
        p.add("\t"); p.add(whist[0][0] + ": ", bold=True, colour=NAVY); p.answer(whist[0][1])
    p.line()
    p.add("\t"); hand_row(p, deal, "S", "h")
    if whist:
        p.add("\t"); p.add(whist[1][0] + ": ", bold=True, colour=NAVY); p.answer(whist[1][1])


def table(p, deal):
    p.separator()
    p.line(TABLE_TABS)
    tricks = deal.get("tricks")
    header = "".join("\t" + letter for letter in COLUMNS)
    if tricks is not None:
        header += "\t" + "".join("\t" + mark(deal, letter) for letter in COLUMNS) + "\t"
    p.add(header, bold=True, colour=NAVY)
    answers = list(deal["answers"])  # (letter, text, is the contract answer)
    row = 0
    while answers or row < len(tricks or []):
        p.line()
        for letter in COLUMNS:
            p.add("\t")
            if not answers:
                continue
            if answers[0][0] != letter:
                p.add("—", bold=True)
                continue
            _, text, contract = answers.pop(0)
            p.answer(text)
            if contract:
                p.add(" *", bold=True, colour=RED)
        if tricks is not None and row < len(tricks):
            trick = tricks[row]
            p.add("\t")
            if trick.get("widow"):
                p.card_list([trick["widow"]])
            else:
                p.add("%d." % (row + 1))
            p.add("\t")
            for letter in COLUMNS:
                card = trick["cards"].get(letter)
                if card:
                    p.card_list([card])
                    p.add("*" if trick.get("winner") == letter else " ")
                p.add("\t")
        row += 1


def result(p, deal):
    declarer = deal["declarer"]
    p.separator()
    p.line(RESULT_TABS)
    p.add("\t")
    p.answer(deal["result_contract"])
    sign, value, misere = deal["result"]
    if sign == "-":
        p.add(" - %d" % value, bold=True, colour=RED)
    elif sign == "+":
        p.add(" + %d" % value, bold=True, colour=RED if misere else BLACK)
    for letter in COLUMNS:
        p.add("\t")
        p.add(mark(deal, letter), bold=True, colour=RED if letter == declarer else NAVY)
    p.line()
    p.add("\t")
    p.add("Взятки", bold=True)
    for letter in COLUMNS:
        p.add("\t")
        count = deal["taken"][letter]
        p.add(str(count) if count else "—", bold=True, colour=RED if letter == declarer else BLACK)
    for k, column in enumerate(("Пуля", "Гора", "Висты", "Всего")):
        p.line()
        p.add("\t")
        p.add(column, bold=True)
        for letter in COLUMNS:
            p.add("\t")
            p.add(deal["scores"][letter][k], colour=RED if letter == declarer else BLACK)


def protocol(deal, hide_hands=False):
    p = Protocol()
    p.line()
    p.text_line("Алгоритмы: Player, Player, Player", bold=True)
    p.line()
    conventions(p, deal)
    p.text_line(deal["ident"], bold=True, underline=True)
    if not hide_hands:
        diagram(p, deal)
    table(p, deal)
    if deal.get("scores"):
        result(p, deal)
    p.separator()
    p.text_line(">>")
    p.line()
    return p.rtf()


def cards(text):
    return text.split()


SIX_SPADES_HANDS = {"E": cards("sA sK sQ sJ s10 s9 hA hK c7 d7"), "S": cards("s7 s8 c8 c9 c10 cJ d8 d9 d10 h7"),
                    "W": cards("cQ cK cA dJ dQ dK dA h8 h9 h10")}

# Six spades by E, the first hand, with the widow hJ hQ: the auction begun, E bid, S passed.
AUCTION = {
    "ident": "1005", "first": "E", "hands": SIX_SPADES_HANDS, "widow": ["hQ", "hJ"],
    "answers": [("E", "6#s", False), ("S", "Пас", False)],
}

# The same played: E took the widow, discarded c7 d7, named six spades, S and W whisting; E leads
# every trick and takes it.
SIX_SPADES_PLAYED = {
    "E": cards("sA sK sQ sJ s10 s9 hA hK hQ hJ"), "S": SIX_SPADES_HANDS["S"], "W": SIX_SPADES_HANDS["W"]}
SIX_SPADES_ANSWERS = [("E", "6#s", False), ("S", "Пас", False), ("W", "Пас", False), ("E", "6#s", True),
                      ("S", "Вист", False), ("W", "Вист", False)]
SIX_SPADES_TRICKS = [("sA", "s7", "h8"), ("sK", "s8", "h9"), ("sQ", "c8", "h10"), ("sJ", "c9", "cQ"),
                     ("hA", "h7", "cK"), ("s10", "c10", "cA"), ("s9", "cJ", "dJ"), ("hK", "d8", "dQ"),
                     ("hQ", "d9", "dK"), ("hJ", "d10", "dA")]


def six_spades(tricks, on_table=()):
    played = [c for trick in SIX_SPADES_TRICKS[:tricks] for c in trick] + list(on_table)
    rows = [{"cards": {"E": e, "S": s, "W": w}, "winner": "E"} for e, s, w in SIX_SPADES_TRICKS[:tricks]]
    if tricks < 10:
        rows.append({"cards": dict(zip("ESW", on_table))})
    return {
        "ident": "1005", "first": "E", "hands": SIX_SPADES_PLAYED, "struck": played,
        "widow": ["hQ", "hJ"], "discard": ["d7", "c7"], "contract": ("E", "6#s"),
        "whist": [("S", "Вист"), ("W", "Вист")], "answers": SIX_SPADES_ANSWERS, "tricks": rows,
    }


PLAY = six_spades(3, ["sJ"])

# At the end of the deal every hand is shown whole again.
END = dict(six_spades(10), struck=[], declarer="E", result_contract="6#s", result=("+", 4, False),
           taken={"W": 0, "E": 10, "S": 0},
           scores={"W": ["—", "2", "—", "-13"], "E": ["2", "—", "—", "26"], "S": ["—", "2", "—", "-13"]})

# The first game's deal after two all-pass rounds, in all-pass itself, the widow turned up under the
# first two tricks; progression bounded arithmetically. E, the first hand, leads the first three
# tricks; W takes the two hearts under the widow, E every club.
ALL_PASS = {
    "ident": "1000, Круг распасов: 2", "first": "E",
    "rules": {"rProgression": "Огр. арифм. (x1,x2,x3,x3...)", "rFaceUpWidow": "открывается"},
    "hands": {"E": cards("c7 c8 c9 c10 cJ cQ cK cA h7 h8"), "S": cards("d7 d8 d9 d10 dJ dQ dK dA h9 h10"),
              "W": cards("s7 s8 s9 s10 sJ sQ sK sA hJ hQ")},
    "widow": ["hA", "hK"],
    "answers": [("E", "Пас", False), ("S", "Пас", False), ("W", "Пас", False)],
    "tricks": [{"widow": "hK", "cards": {"E": "h7", "S": "h9", "W": "hJ"}, "winner": "W"},
               {"widow": "hA", "cards": {"E": "h8", "S": "h10", "W": "hQ"}, "winner": "W"}] +
              [{"cards": {"E": "c" + r, "S": "d" + r, "W": "s" + r}, "winner": "E"} for r in RANKS],
    "declarer": None, "result_contract": "Распас", "result": (None, 0, False),
    "taken": {"W": 2, "E": 8, "S": 0},
    "scores": {"W": ["—", "2", "—", "10"], "E": ["—", "8", "—", "-50"], "S": ["1", "—", "—", "40"]},
}

# A tournament's third deal in Rostov, the widow's tricks written at five whists for an ace and two
# aces: E's misère with c7 c8 discarded, the defenders not whisting; S takes three tricks and E
# ends with two.
TOURNAMENT_MISERE = {
    "ident": "Кубок осени, Сдача 3 ", "first": "E", "style": "Ростов",
    "rules": {"rConsolation": "по 15 вистов", "rWidowTrickPrice": "Вистующие пишут по 5 вистов"},
    "widow_tricks": ["rAceTrick", "rTwoAceTrick"],
    "hands": {"E": cards("s7 s8 s9 s10 sJ d7 d8 d9 d10 dJ"), "S": cards("sA sK cA cK cQ dA dK hA hK hQ"),
              "W": cards("sQ cJ c10 c9 dQ hJ h10 h9 h8 h7")},
    "widow": ["c8", "c7"], "discard": ["c8", "c7"], "contract": ("E", "Мизер"),
    "whist": [("S", "Нет"), ("W", "Нет")],
    "answers": [("E", "Мизер", False), ("S", "Пас", False), ("W", "Пас", False), ("E", "Мизер", True)],
    "tricks": [{"cards": {"E": "s7", "S": "sA", "W": "sQ"}, "winner": "S"},
               {"cards": {"S": "cA", "W": "c9", "E": "dJ"}, "winner": "S"},
               {"cards": {"S": "hA", "W": "h7", "E": "sJ"}, "winner": "S"}],
    "declarer": "E", "result_contract": "Мизер", "result": ("+", 2, True),
    "taken": {"W": 2, "E": 2, "S": 6},
    "scores": {"W": ["—", "—", "—", "66"], "E": ["—", "20", "—", "-133"], "S": ["—", "—", "—", "67"]},
}

GOLDEN = {
    "auction_hidden.rtf": protocol(AUCTION, hide_hands=True),
    "auction.rtf": protocol(AUCTION),
    "play.rtf": protocol(PLAY),
    "end.rtf": protocol(END),
    "all_pass.rtf": protocol(ALL_PASS),
    "tournament_misere.rtf": protocol(TOURNAMENT_MISERE),
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")
    os.makedirs(folder, exist_ok=True)
    for name, text in GOLDEN.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text.encode("ascii"))
