#!/usr/bin/env python3
"""Writes the demo catalogue Cinedex.xml (Windows-1250, CR LF) and its covers.

Everything here is invented: titles, people and the cover artwork, which is
drawn with ImageMagick. Run it from anywhere; it writes beside itself.
"""
import os
import random
import subprocess
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
NS = uuid.UUID("6f1c2a9e-4b7d-4e0a-9c3f-2d5e8a7b1c40")
rng = random.Random(1977)

LANGS = ["CZ", "EN", "DE", "FR", "SK", "IT", "ES", "PL", "RU"]
DIRECTORS = ["Jan Novák", "Eliška Dvořáková", "Přemysl Šťastný", "Zdeněk Růžička",
             "Marta Čermáková", "Tomáš Kříž", "Ludmila Žáková", "Ondřej Hájek"]
GENRES = ["Akční", "Drama", "Komedie", "Dobrodružný", "Romantický", "Sci-Fi",
          "Thriller", "Pohádka", "Dokumentární", "Krimi", "Horor", "Animovaný"]
ACTORS = ["Petr Veselý", "Jana Horáková", "Karel Šimek", "Věra Benešová", "Jiří Fiala",
          "Hana Kučerová", "Miloš Řezníček", "Alena Pokorná", "Václav Němec",
          "Ivana Marešová", "Radek Sýkora", "Božena Urbanová"]
TITLES = [
    "Noční vlak", "Stín nad Ohří", "Žluťoučký kůň", "Poslední léto v Třeboni", "Šest dní v Brně",
    "Kapitán Řeřicha", "Dům u tří lip", "Zlatá rybka z Vltavy", "Měsíční cesta", "Hvězdný prach",
    "Tajemství staré hájovny", "Čarodějův učeň", "Ztracené údolí", "Velká loupež na Smíchově",
    "Bílá paní z Rožmberka", "Ranní mlha", "Zimní pohádka o Dášeňce", "Ocelové srdce", "Píseň větru",
    "Dvojí hra", "Kočičí zlato", "Ďáblova skála", "Útěk z Pankráce", "Šumavské jaro",
    "Muž, který uměl lítat", "Dědeček a robot", "Křišťálová koule", "Ostrov pirátů",
    "Léto s Ančou", "Tichá voda", "Mlýn na konci světa", "Expres do Ostravy", "Hrad v oblacích",
    "Návrat domů", "Polední vlak", "Účetní a drak", "Světla přístavu", "Kouzelná flétna",
    "Černý rytíř", "Jarní bouřka", "Sněhová královna z Krkonoš", "Rybník plný hvězd",
]
ALT = ["Night Train", "Shadow over the Ohře", "The Yellow Horse", "Last Summer",
       "Six Days", "Captain", "House of Three Lindens", "Golden Fish"]


def guid(seed):
    return "{" + str(uuid.uuid5(NS, seed)).upper() + "}"


def esc(v):
    if any(c in v for c in '"&<>\0'):
        v = (v.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
              .replace('"', "&quot;").replace("'", "&apos;").replace("\0", "&#00;"))
    return v


def tag(indent, name, attrs, close=True):
    parts = "".join(f' {k}="{esc(v)}"' for k, v in attrs)
    return " " * indent + f"<{name}{parts}" + ("/>" if close else ">")


def build():
    media = []
    for i in range(10):
        media.append(("cd", "1", f"CD {i + 1:03d}"))
        media.append(("cds", str(2 + i % 3), f"CDS {i + 1:03d}"))
        media.append(("dvd", "1", f"DVD {i + 1:03d}"))
    media.append(("temporary", "1", "Dočasné"))
    # Films go round the media; a few media stay empty on purpose.
    films = {m[2]: [] for m in media}
    holders = [m for m in media if m[2] not in ("CD 010", "DVD 010")]
    for n, title in enumerate(TITLES):
        films[holders[(n * 7) % len(holders)][2]].append((n, title))

    covered = set(range(0, len(TITLES), 4))
    lines = ['<?xml version="1.0" encoding="Windows-1250" standalone="yes"?>', "<root>"]
    lines.append(tag(2, "main", [
        ("DBversion", "3"), ("top", "0.05"), ("left", "0.05"), ("Lang", ""),
        ("stretchpictures", "0"), ("showadvancedpanel", "1"), ("findingdia", "0"),
        ("mediaslevel", "0"), ("mediasindex", "0"), ("filmindex", "0")]))
    lines.append("  <Medias>")
    for kind, num, name in media:
        attrs = [("type", kind), ("num", num), ("name", name), ("guid", guid("medium" + name))]
        mine = films[name]
        if not mine:
            lines.append(tag(4, "Medium", attrs))
            continue
        lines.append(tag(4, "Medium", attrs, close=False))
        for n, title in mine:
            g = guid("film" + title)
            genre = ",".join(rng.sample(GENRES, 1 + n % 3))
            actors = ",".join(rng.sample(ACTORS, 2 + n % 2))
            film_num = "2" if n % 9 == 4 else "1"
            attrs = [("guid", g), ("name", title),
                     ("altr_title1", ALT[n] if n < len(ALT) else ""), ("altr_title2", ""),
                     ("altr_title3", ""), ("desc", "originál" if n % 5 == 0 else ""),
                     ("lang1", "CZ"), ("lang2", "EN" if n < len(ALT) else ""), ("lang3", ""),
                     ("lang4", ""), ("orglang", rng.choice(["CZ", "CZ", "SK", "EN"])),
                     ("sublang", rng.choice(["", "CZ", "EN"])), ("rezie", DIRECTORS[n % len(DIRECTORS)]),
                     ("genre", genre), ("hl_actors", actors),
                     ("cas", f"{1 + n % 2}:{(n * 13) % 60:02d}:00"),
                     ("ratio", f"{40 + (n * 37) % 59:02d},{(n * 7) % 100:02d}%"),
                     ("year", str(1960 + (n * 11) % 64)), ("url_csfd", "")]
            if kind == "dvd":
                attrs.append(("num", film_num))
            attrs.append(("source", "0"))
            if n % 6 == 1:
                attrs.append(("AboutText", f"{title} – vymyšlený film z ukázkového katalogu.\r\n"
                                           "Druhý řádek poznámky."))
            lines.append(tag(6, "Movie", attrs))
            if n in covered:
                draw_cover(g, title, n)
        lines.append("    </Medium>")
    lines.append("  </Medias>")
    lines.append("  <Combos>")
    for name, items in (("lang", LANGS), ("rezie", DIRECTORS), ("genre", GENRES), ("actors", ACTORS)):
        lines.append(tag(4, "Combo", [("name", name), ("data", ",".join(items))]))
    lines.append("  </Combos>")
    lines.append(tag(2, "Filter", [("widths", "24|90|160|120|60|90"), ("SortColumn", "1"),
                                   ("SortDirection", "0")]))
    lines.append("  <Options>")
    lines.append(tag(4, "AddMovieDlg", [(k, "1") for k in ("DownloadInfoNow", "AllServers", "IMDB", "CSFD", "FDB")]))
    lines.append(tag(4, "DefComboLang", [("cmbLang1", "CZ"), ("cmbLang2", "EN"), ("cmbLang3", ""),
                                         ("cmbLang4", ""), ("cmbOrgLang", "CZ"), ("cmbSubLang", "")]))
    lines.append("  </Options>")
    lines.append("</root>")
    with open(os.path.join(HERE, "Cinedex.xml"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1250"))


def draw_cover(g, title, n):
    os.makedirs(os.path.join(HERE, "JPGs"), exist_ok=True)
    colours = [("#1d3557", "#e63946"), ("#264653", "#e9c46a"), ("#3a0ca3", "#f72585"),
               ("#2b2d42", "#8d99ae"), ("#003049", "#fcbf49"), ("#283618", "#dda15e")]
    top, bottom = colours[n % len(colours)]
    out = os.path.join(HERE, "JPGs", g + ".jpg")
    subprocess.run([
        "convert", "-size", "200x300", f"gradient:{top}-{bottom}",
        "-fill", "#ffffff30", "-draw", f"circle 100,{110 + n % 40} 100,{40 + n % 30}",
        "-font", "DejaVu-Sans-Bold", "-pointsize", "18", "-fill", "white",
        "-gravity", "south", "-background", "none", "-size", "180x", "caption:" + title, "-geometry", "+0+20",
        "-composite", "-quality", "85", out], check=True)


if __name__ == "__main__":
    build()
