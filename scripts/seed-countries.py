#!/usr/bin/env python3
"""Writes the schema script that adds every ISO 3166-1 country, with its Polish name, to the
countries (KRAJE) and to the official list of countries (KP_KRAJE).

The names come from the iso-codes package (apt-get install iso-codes): the codes from
/usr/share/iso-codes/json/iso_3166-1.json, the Polish names from its Polish translation
(/usr/share/locale/pl/LC_MESSAGES/iso_3166-1.mo); a country's common name is taken where it has
one ("Korea Południowa"), else its name. The VAT codes stay where they live: Greece is EL there,
so GR is not added; Northern Ireland (XI) is no ISO country and stays in KP_KRAJE alone. A row is
added only where neither its code nor its name is there yet, so the names a database already has
are kept. A name longer than its column (50 characters in KRAJE) falls back to the country's
short name, then to the part before its first comma.

    scripts/seed-countries.py > src/database/schema/63_countries_seed.sql
"""
import gettext
import json
import sys

CODES = "/usr/share/iso-codes/json/iso_3166-1.json"
# Codes the VAT system writes otherwise: ISO code -> the code kept in the tables.
VAT_CODES = {"GR": "EL"}
# Column widths of the name: KRAJE.NAZWA varchar(50), KP_KRAJE.NAZWA varchar(100). The countries
# take the official list's names, so a country reads alike in both.
WIDTH = {"KRAJE": 50, "KP_KRAJE": 100}


def quoted(text):
    return "'" + text.replace("'", "''") + "'"


def main():
    polish = gettext.translation("iso_3166-1", localedir="/usr/share/locale", languages=["pl"])
    with open(CODES, encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    version = ""
    try:
        import subprocess
        version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "iso-codes"], capture_output=True,
                                 text=True, check=True).stdout.strip()
    except Exception as e:  # the version only names the source in the comment
        print(f"seed-countries: no version of iso-codes: {e}", file=sys.stderr)
    out = sys.stdout
    out.write("-- Every country of ISO 3166-1 with its Polish name, in the countries and in the official list\n")
    out.write("-- of countries. Source: the iso-codes package (Debian), version " + version + ": the codes of\n")
    out.write("-- ISO 3166-1 and their Polish translation; written by scripts/seed-countries.py, do not edit.\n")
    out.write("-- Greece stays as EL and Northern Ireland as XI (KP_KRAJE), as the EU VAT system writes them;\n")
    out.write("-- a code or a name already there is kept.\n")
    long_names = []
    for country in sorted(countries, key=lambda c: c["alpha_2"]):
        code = country["alpha_2"]
        if code in VAT_CODES:
            continue
        name = polish.gettext(country.get("common_name") or country["name"])
        if len(name) > WIDTH["KP_KRAJE"]:
            name = polish.gettext(country["name"])
        if len(name) > WIDTH["KP_KRAJE"]:
            raise SystemExit(f"seed-countries: the name of {code} is longer than {WIDTH['KP_KRAJE']}: {name}")
        if len(name) > WIDTH["KRAJE"]:
            # A name of several territories keeps its first one ("Wyspa Świętej Heleny, ...").
            long_names.append((code, name.split(",")[0].strip()))
        out.write(f"insert into KP_KRAJE (SYM_KRAJU, NAZWA, KRAJUE) select {quoted(code)}, {quoted(name)}, 0 "
                  f"where not exists (select 1 from KP_KRAJE where SYM_KRAJU = {quoted(code)} or NAZWA = "
                  f"{quoted(name)});\n")
    out.write("-- The countries take the official list's names (Northern Ireland stays in the official list).\n")
    out.write("insert into KRAJE (SYM_KRAJU, NAZWA, KRAJUE) select K.SYM_KRAJU, K.NAZWA, K.KRAJUE from KP_KRAJE K\n"
              f"    where K.SYM_KRAJU <> 'XI' and length(K.NAZWA) <= {WIDTH['KRAJE']}\n"
              "      and not exists (select 1 from KRAJE C where C.SYM_KRAJU = K.SYM_KRAJU or C.NAZWA = K.NAZWA);\n")
    for code, name in long_names:
        out.write(f"insert into KRAJE (SYM_KRAJU, NAZWA, KRAJUE) select {quoted(code)}, {quoted(name)}, 0 "
                  f"where not exists (select 1 from KRAJE where SYM_KRAJU = {quoted(code)} or NAZWA = "
                  f"{quoted(name)});\n")


if __name__ == "__main__":
    main()
