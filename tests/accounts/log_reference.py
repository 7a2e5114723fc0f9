#!/usr/bin/env python3
"""Golden game logs for log_test.cpp.

Written from the description of the log file, apart from the C++ writer, so that the expected
bytes do not come from the code they check. The games are the ones log_test.cpp plays; their
facts (hands, auction, tricks, the settlement's score texts) are given below as data. Run it to
write the files under tests/accounts/golden/:

    python3 tests/accounts/log_reference.py

Every text is escaped byte by byte, \\'hh of its Windows-1251 code. A run is
"\\plain\\f<font>\\fs<size>\\cf<colour>", then "\\<attributes>" when given, a blank and the text.
Fonts: 0 MS Sans Serif, 1 Symbol, 2 Arial Cyr, 3 Arial; colours: 0 black, 1 red, 2 navy.
"""
import os

CRLF = "\r\n"
CLOSING = "\\page }Zentavl Log File"
SEATS = ("W", "E", "S")  # the log's columns
RANKS = ("A", "K", "Q", "J", "10", "9", "8", "7")  # as rows list them, from the ace down
SUITS = "scdh"
SYMBOLS = {"s": 170, "c": 167, "d": 168, "h": 169}


def escape_bytes(data):
    return "".join("\\'%02x" % b for b in data)


def run(text, attributes, font, size, colour):
    head = "\\plain\\f%d\\fs%d\\cf%d" % (font, size, colour)
    if attributes:
        head += "\\" + attributes
    return head + " " + escape_bytes(text.encode("cp1251"))


def text_run(text):
    return run(text, "", 2, 16, 0)


def symbol(suit):
    colour = 1 if suit in "dh" else 0
    return "\\plain\\f1\\fs20\\cf%d\\b " % colour + escape_bytes(bytes([SYMBOLS[suit]]))


def par(text):
    return "\\par " + text + CRLF


def empty_par():
    return par(text_run(""))


def label_value(label, value, third=None):
    text = "\\tab " + run(label, "b", 2, 16, 0) + "\\tab " + text_run(value)
    if third is not None:
        text += "\\tab " + run(third, "i", 2, 16, 0)
    return par(text)


def underlined_title(title):
    return par("\\tab " + run(title, "b\\ul", 2, 16, 0) + text_run(" "))


def suit_row(cards, suit, leading_tab=False):
    ranks = [r for r in RANKS if suit + r in cards]
    text = " ".join(ranks) if ranks else "—"
    return ("\\tab " if leading_tab else "") + symbol(suit) + " " + text_run(text) + " "


def seat(letter, first_hand):
    return run(letter + ("*" if letter == first_hand else ""), "b", 2, 16, 2)


def heading(title, first_hand):
    out = "\\par \\pard\\tx100\\tx1500\\tx2500\\tx3500\\tab " + run(title + ":", "b", 2, 16, 2)
    for letter in SEATS:
        out += "\\tab " + seat(letter, first_hand)
    return out + CRLF


def diagram(hands, first_hand):
    out = "\\par \\pard\\tx100\\tx500\\tx2500\\tx3000\\tx3500\\tx4500\\tab "
    for i, suit in enumerate(SUITS):
        out += "\\par \\tab " + suit_row(hands["W"], suit)
        if i == 1:
            out += "\\tab " + seat("W", first_hand) + "\\tab \\tab " + seat("E", first_hand)
        elif i == 3:
            out += "\\tab \\tab " + seat("S", first_hand) + "\\tab "
        else:
            out += "\\tab \\tab \\tab "
        out += suit_row(hands["E"], suit) + CRLF
    out += par("")
    for suit in SUITS:
        out += "\\par \\tab \\tab " + suit_row(hands["S"], suit) + CRLF
    return out


def card_list(title, cards):
    out = par("\\tab " + run(title + ":", "b", 2, 16, 2)) + "\\par "
    for suit in SUITS:  # spades first, each suit from the ace down
        for r in RANKS:
            if suit + r in cards:
                out += suit_row([suit + r], suit, leading_tab=True) + CRLF + "\\par "
    return out + CRLF


def bid(text):
    """A bid text with "#" and a suit letter as the suit's symbol."""
    out, plain, i = "", "", 0
    while i < len(text):
        if text[i] == "#" and i + 1 < len(text) and text[i + 1] in SUITS:
            if plain:
                out += text_run(plain)
            plain = ""
            out += symbol(text[i + 1])
            i += 2
        else:
            plain += text[i]
            i += 1
    return out + (text_run(plain) if plain else "")


def answer_rows(answers):
    """(seat, text) in log order; a row ends before a filled column, after S, and at the end."""
    out, row = "", {}

    def flush():
        nonlocal out, row
        if row:
            out += par("\\tab " + "".join("\\tab " + row.get(s, "") for s in SEATS))
        row = {}

    for letter, text in answers:
        if letter in row:
            flush()
        row[letter] = bid(text)
        if letter == "S":
            flush()
    flush()
    return out


def card(name, won):
    return symbol(name[0]) + text_run(name[1:] + ("*" if won else ""))


def value_row(label, cells):
    """cells: (text, bold, colour) for W, E, S."""
    out = "\\par \\tab " + run(label + ": ", "", 2, 16, 2)
    for text, bold, colour in cells:
        out += "\\tab " + run(text, "b" if bold else "", 2, 16, colour)
    return out + CRLF


def new_file_start(tournament):
    out = ("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
           "{\\f1\\froman\\fcharset2{\\*\\fname Symbol;}MT Symbol;}"
           "{\\f2\\fswiss\\fcharset204{\\*\\fname Arial;}Arial Cyr;}{\\f3\\fswiss Arial;}}" + CRLF)
    out += "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}" + CRLF
    out += "\\deflang1049\\pard\\plain\\lang1033\\f3\\fs20" + CRLF
    if not tournament:
        out += par(run("Этот файл построен автоматически.", "b\\i", 2, 20, 1))
        out += par(run("Просьба не корректировать.", "b\\i", 2, 20, 1))
    return out + "\\page "


def header(game):
    out = ""
    if game["tournament"]:
        out += "\\par \\pard\\tx100\\tx3500"
        out += par(run("Турнир : " + game["name"], "b\\i", 2, 20, 1))
        out += par(run("Претендент : " + game["user"], "b\\i", 2, 20, 1))
    out += "\\par \\pard\\tx100\\tx3500" + underlined_title("Конвенции")
    for page, lines in game["rules"]:
        if page:
            out += empty_par() + underlined_title(page)
        for label, value in lines:
            out += label_value(label, value)
    out += empty_par() + empty_par()
    out += "\\par \\pard\\tx100\\tx500\\tx2500\\tx3000\\tx3500\\tx4500" + underlined_title("Игроки")
    for letter, name, algorithm in game["players"]:
        if algorithm is None:
            out += label_value(letter + " ", name)
        else:
            out += label_value(letter + " ", name, "алгоритм " + algorithm)
    return out + "\\page "


def deal_block(deal):
    first = deal["first_hand"]
    title = deal["date"] + "   Сдача N " + str(deal["number"])
    if deal.get("round"):
        title += ", Круг распасов: " + str(deal["round"])
    out = par(run(title, "b", 2, 16, 0))
    out += par(run("Расклад : " + deal["game"] + " " + deal["ident"], "ul", 2, 16, 0))
    out += empty_par()
    out += diagram(deal["dealt"], first)
    out += card_list("Прикуп", deal["widow"])
    out += heading("Торговля", first) + answer_rows(deal["auction"]) + empty_par()
    if deal.get("discard"):
        out += diagram(deal["played"], first)
        out += card_list("Снос", deal["discard"])
        out += heading("Контракт", first) + answer_rows(deal["contract"]) + empty_par()
    for number, trick in enumerate(deal["tricks"], 1):
        if number == 1:
            out += heading("Розыгрыш", first)
        cells = {"#": run(str(number) + ".", "", 0, 16, 0)}
        for owner, name in trick["cards"]:
            cells["#" if owner == "widow" else owner] = card(name, name == trick["won"])
        out += par("\\tab " + "".join("\\tab " + cells.get(c, "") for c in ("#",) + SEATS))
    if deal.get("claim"):
        letter, count = deal["claim"]
        words = "Беру всего" if letter == deal.get("declarer") else "Отдаем всего"
        out += "\\par \\tab " + run(letter + " : ", "b", 2, 16, 0) + text_run(words + " " + str(count)) + CRLF
    out += empty_par() + heading("Результат", first)

    def colour(letter):
        return 1 if letter == deal.get("declarer") else 0

    out += value_row("Взятки", [(str(deal["taken"][s]), False, colour(s)) for s in SEATS])
    for kind, label in enumerate(("Пуля", "Гора", "Висты", "Всего")):
        out += value_row(label, [(deal["scores"][s][kind], False, colour(s)) for s in SEATS])
    return out


def totals_block(totals, first_hand, tournament):
    out = empty_par() + heading("Итог Турнира" if tournament else "Итог Пули", first_hand)
    pool, mountain, whists, result = totals
    out += value_row("Пуля", [(v, False, 0) for v in pool])
    out += value_row("Гора", [(v, False, 0) for v in mountain])
    out += value_row("Висты", [(v, False, 0) for v in whists])
    out += value_row("Итого", [(v, True, 0) for v in result])
    return out


# The conventions dialog's texts: caption and chosen item of each line, page by page.
POOL_RULES = [
    (None, [("Длина пули", "20"), ("Разновидность преферанса", "Сочи ")]),
    ("Вист", [("Вист", "Жлобский "), ("Ответственность вистующего", "Половина стоимости игры"),
              ("Сталинград (6 пик)", "не обязательно"), ("Пол виста после паса", "не допускается"),
              ("Десятерная", "Вистуется"), ("Ответственность за недобор", "Последний вистующий"),
              ("Без трех", "не допускается")]),
    ("Распасы", [("Прогрессия", "Огр. арифм. (x1,x2,x3,x3...)"), ("Сдача на распасах", "скользящий"),
                 ("Выход из распасов", "Простой (6,6,6,6...)"), ("Прикуп на распасах", "открывается"),
                 ("Выход из распасов на ремизе", "не разрешен"), ("Штраф за взятку", "1 очко в гору")]),
    ("Прочие", [("Первый ход вистующего", "В светлую"), ("После мизера", "Сдача переходит"),
                ("Взятки в прикупе", "Вистующие не пишут")]),
]

# "Гусарик" in the Rostov style, in a tournament: the lines of three players go, the divider of the
# mountain and the consolation come, and the widow's trick prices list their ticked boxes.
TOURNAMENT_RULES = [
    (None, [("Число сдач", "12"), ("Разновидность преферанса", "Ростов ,гусарик")]),
    ("Вист", [("Ответственность вистующего", "Половина стоимости игры"), ("Сталинград (6 пик)", "не обязательно"),
              ("Десятерная", "Вистуется"), ("Без трех", "не допускается")]),
    ("Распасы", [("Прогрессия", "Отсутствует (x1,x1,x1,x1...)"), ("Сдача на распасах", "скользящий"),
                 ("Выход из распасов", "Простой (6,6,6,6...)"), ("Выход из распасов на ремизе", "не разрешен"),
                 ("Штраф за взятку", "1 очко в гору")]),
    ("Прочие", [("Гора", "Не делится"), ("Консоляция", "по 15 вистов"), ("После мизера", "Сдача переходит"),
                ("Взятки в прикупе", "Вистующие пишут по 5 вистов"), ("Взяткой считается", ""),
                ("", "Туз - 1"), ("", "Туз+Туз - 3")]),
]

POOL = {
    "tournament": False,
    "rules": POOL_RULES,
    "players": [("W", "Робот", "Player"), ("E", "Студент", "Player"), ("S", "Иван", "Player")],
}

TOURNAMENT = {
    "tournament": True,
    "name": "Кубок осени",
    "user": "Иван Петров",
    "rules": TOURNAMENT_RULES,
    "players": [("W", "Робот", "Player"), ("S", "Иван Петров", None)],
}


def hand(names):
    return names.split()


# Deal 1: all three pass; the widow's cards are turned up for the first two tricks. E, the first
# hand, leads the first three tricks.
ALL_PASS = {
    "date": "05.03.2024 14:07:09", "number": 1, "game": "", "ident": "1000", "first_hand": "E",
    "dealt": {"E": hand("c7 c8 c9 c10 cJ cQ cK cA h7 h8"), "S": hand("d7 d8 d9 d10 dJ dQ dK dA h9 h10"),
              "W": hand("s7 s8 s9 s10 sJ sQ sK sA hJ hQ")},
    "widow": hand("hK hA"),
    "auction": [("E", "Пас"), ("S", "Пас"), ("W", "Пас")],
    "tricks": [{"cards": [("widow", "hK"), ("E", "h7"), ("S", "h9"), ("W", "hJ")], "won": "hJ"},
               {"cards": [("widow", "hA"), ("E", "h8"), ("S", "h10"), ("W", "hQ")], "won": "hQ"}]
    + [{"cards": [("E", "c" + r), ("S", "d" + r), ("W", "s" + r)], "won": "c" + r}
       for r in ("7", "8", "9", "10", "J", "Q", "K", "A")],
    "taken": {"W": 2, "E": 8, "S": 0},
    # The settlement's texts of pool, mountain, whists and result (the referee's own tests check them).
    "scores": {"W": ["—", "2", "—", "10"], "E": ["—", "8", "—", "-50"], "S": ["1", "—", "—", "40"]},
}

# Deal 2, the second round of all-pass dealings: E declares six spades, discards c7 d7, both whist;
# after five tricks E claims all ten.
SIX_SPADES = {
    "date": "05.03.2024 14:12:40", "number": 2, "round": 2, "game": "", "ident": "1005", "first_hand": "S",
    "dealt": {"E": hand("sA sK sQ sJ s10 s9 hA hK c7 d7"), "S": hand("s7 s8 c8 c9 c10 cJ d8 d9 d10 h7"),
              "W": hand("cQ cK cA dJ dQ dK dA h8 h9 h10")},
    "widow": hand("hJ hQ"),
    "auction": [("S", "Пас"), ("W", "Пас"), ("E", "6#s")],
    "discard": hand("c7 d7"),
    "played": {"E": hand("sA sK sQ sJ s10 s9 hA hK hQ hJ"), "S": hand("s7 s8 c8 c9 c10 cJ d8 d9 d10 h7"),
               "W": hand("cQ cK cA dJ dQ dK dA h8 h9 h10")},
    "contract": [("E", "6#s"), ("S", "Вист"), ("W", "Вист")],
    "tricks": [{"cards": [("S", "c8"), ("W", "cA"), ("E", "s9")], "won": "s9"},
               {"cards": [("E", "sA"), ("S", "s7"), ("W", "h8")], "won": "sA"},
               {"cards": [("E", "sK"), ("S", "s8"), ("W", "h9")], "won": "sK"},
               {"cards": [("E", "sQ"), ("S", "c9"), ("W", "h10")], "won": "sQ"},
               {"cards": [("E", "sJ"), ("S", "c10"), ("W", "dJ")], "won": "sJ"}],
    "declarer": "E",
    "claim": ("E", 10),
    "taken": {"W": 0, "E": 10, "S": 0},
    "scores": {"W": ["—", "2", "—", "-13"], "E": ["2", "—", "—", "26"], "S": ["—", "2", "—", "-13"]},
}

# Pool, mountain, whists on the next / on the previous player, and the game's result: W, E, S.
POOL_TOTALS = (("0", "2", "1"), ("4", "8", "2"), ("0/0", "0/0", "0/0"), ("-3", "-23", "26"))
TOURNAMENT_TOTALS = (("0", "4", "0"), ("3", "0", "0"), ("0/0", "10/6", "0/0"), ("-30", "—", "30"))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")
    os.makedirs(folder, exist_ok=True)

    def save(name, text):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text.encode("latin-1"))  # the text is ASCII: every other byte is escaped

    # A new log takes the start, the header and the block; an existing one CR LF over its mark.
    tournament = new_file_start(True) + header(TOURNAMENT) + totals_block(TOURNAMENT_TOTALS, "E", True) + CLOSING
    save("new_file.rtf", tournament)
    one = new_file_start(False) + header(POOL) + deal_block(ALL_PASS) + CLOSING
    save("one_deal.rtf", one)
    two = one[: -len("}Zentavl Log File")] + CRLF + deal_block(SIX_SPADES) + CLOSING
    save("two_deals.rtf", two)
    over = two[: -len("}Zentavl Log File")] + CRLF + totals_block(POOL_TOTALS, "S", False) + CLOSING
    save("game_over.rtf", over)


if __name__ == "__main__":
    main()
