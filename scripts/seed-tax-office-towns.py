#!/usr/bin/env python3
"""Writes src/database/schema/79_tax_office_towns.sql: the town of every tax office of the official
code list seeded by 62_tax_offices_seed.sql.

The town is the seat the office's official name states: "Urząd Skarbowy w Bolesławcu" sits in
Bolesławiec, "Urząd Skarbowy Łódź-Bałuty" in Łódź, "Drugi Urząd Skarbowy w Gdańsku" in Gdańsk.
The names say the town in the locative case; TOWNS gives each its nominative (the Polish name of
the town as the official register of place names writes it). A name the table does not know
stops the script, so no office is left without its town unnoticed.

Run from the repository's root: scripts/seed-tax-office-towns.py
"""
import re
import sys

SEED = "src/database/schema/62_tax_offices_seed.sql"
OUT = "src/database/schema/79_tax_office_towns.sql"

TOWNS = {
    "Aleksandrowie Kujawskim": "Aleksandrów Kujawski", "Augustowie": "Augustów", "Bartoszycach": "Bartoszyce",
    "Bełchatowie": "Bełchatów", "Białej Podlaskiej": "Biała Podlaska", "Białobrzegach": "Białobrzegi",
    "Białogardzie": "Białogard", "Białymstoku": "Białystok", "Bielsku Podlaskim": "Bielsk Podlaski",
    "Bielsku-Białej": "Bielsko-Biała", "Biłgoraju": "Biłgoraj", "Bochni": "Bochnia", "Bolesławcu": "Bolesławiec",
    "Braniewie": "Braniewo", "Brodnicy": "Brodnica", "Brzegu": "Brzeg", "Brzesku": "Brzesko",
    "Brzezinach": "Brzeziny", "Brzozowie": "Brzozów", "Busku-Zdroju": "Busko-Zdrój", "Bydgoszczy": "Bydgoszcz",
    "Bystrzycy Kłodzkiej": "Bystrzyca Kłodzka", "Bytomiu": "Bytom", "Bytowie": "Bytów", "Będzinie": "Będzin",
    "Chełmie": "Chełm", "Chełmnie": "Chełmno", "Chodzieży": "Chodzież", "Chojnicach": "Chojnice",
    "Chorzowie": "Chorzów", "Choszcznie": "Choszczno", "Chrzanowie": "Chrzanów", "Ciechanowie": "Ciechanów",
    "Cieszynie": "Cieszyn", "Czarnkowie": "Czarnków", "Czechowicach-Dziedzicach": "Czechowice-Dziedzice",
    "Częstochowie": "Częstochowa", "Człuchowie": "Człuchów", "Drawsku Pomorskim": "Drawsko Pomorskie",
    "Drezdenku": "Drezdenko", "Działdowie": "Działdowo", "Dzierżoniowie": "Dzierżoniów",
    "Dąbrowie Górniczej": "Dąbrowa Górnicza", "Dąbrowie Tarnowskiej": "Dąbrowa Tarnowska", "Dębicy": "Dębica",
    "Elblągu": "Elbląg", "Ełku": "Ełk", "Garwolinie": "Garwolin", "Gdańsku": "Gdańsk", "Gdyni": "Gdynia",
    "Giżycku": "Giżycko", "Gliwicach": "Gliwice", "Gnieźnie": "Gniezno", "Goleniowie": "Goleniów",
    "Golubiu-Dobrzyniu": "Golub-Dobrzyń", "Gorlicach": "Gorlice", "Gorzowie Wielkopolskim": "Gorzów Wielkopolski",
    "Gostyninie": "Gostynin", "Gostyniu": "Gostyń", "Grajewie": "Grajewo",
    "Grodzisku Mazowieckim": "Grodzisk Mazowiecki", "Grodzisku Wielkopolskim": "Grodzisk Wielkopolski",
    "Grudziądzu": "Grudziądz", "Gryficach": "Gryfice", "Gryfinie": "Gryfino", "Grójcu": "Grójec",
    "Głogowie": "Głogów", "Górze": "Góra", "Głownie": "Głowno", "Głubczycach": "Głubczyce", "Hajnówce": "Hajnówka",
    "Hrubieszowie": "Hrubieszów", "Inowrocławiu": "Inowrocław", "Iławie": "Iława",
    "Janowie Lubelskim": "Janów Lubelski", "Jarocinie": "Jarocin", "Jarosławiu": "Jarosław",
    "Jastrzębiu-Zdroju": "Jastrzębie-Zdrój", "Jaworze": "Jawor", "Jaworznie": "Jaworzno", "Jaśle": "Jasło",
    "Jeleniej Górze": "Jelenia Góra", "Jędrzejowie": "Jędrzejów", "Kaliszu": "Kalisz",
    "Kamieniu Pomorskim": "Kamień Pomorski", "Kamiennej Górze": "Kamienna Góra", "Kartuzach": "Kartuzy",
    "Katowicach": "Katowice", "Kazimierzy Wielkiej": "Kazimierza Wielka", "Kielcach": "Kielce",
    "Kluczborku": "Kluczbork", "Kolbuszowej": "Kolbuszowa", "Kole": "Koło", "Kolnie": "Kolno", "Koninie": "Konin",
    "Koszalinie": "Koszalin", "Kozienicach": "Kozienice", "Kołobrzegu": "Kołobrzeg", "Końskich": "Końskie",
    "Kościanie": "Kościan", "Kościerzynie": "Kościerzyna", "Krakowie": "Kraków", "Krapkowicach": "Krapkowice",
    "Krasnymstawie": "Krasnystaw", "Kraśniku": "Kraśnik", "Krotoszynie": "Krotoszyn", "Krośnie": "Krosno",
    "Krośnie Odrzańskim": "Krosno Odrzańskie", "Kutnie": "Kutno", "Kwidzynie": "Kwidzyn",
    "Kędzierzynie-Koźlu": "Kędzierzyn-Koźle", "Kępnie": "Kępno", "Kętrzynie": "Kętrzyn", "Kłobucku": "Kłobuck",
    "Kłodzku": "Kłodzko", "Legionowie": "Legionowo", "Legnicy": "Legnica", "Lesku": "Lesko", "Lesznie": "Leszno",
    "Leżajsku": "Leżajsk", "Limanowej": "Limanowa", "Lipnie": "Lipno", "Lipsku": "Lipsko",
    "Lubaczowie": "Lubaczów", "Lubaniu": "Lubań", "Lubartowie": "Lubartów", "Lubinie": "Lubin",
    "Lublinie": "Lublin", "Lublińcu": "Lubliniec", "Lwówku Śląskim": "Lwówek Śląski", "Lęborku": "Lębork",
    "Łodzi": "Łódź", "Makowie Mazowieckim": "Maków Mazowiecki", "Malborku": "Malbork", "Miechowie": "Miechów",
    "Mielcu": "Mielec", "Mikołowie": "Mikołów", "Miliczu": "Milicz", "Międzychodzie": "Międzychód",
    "Międzyrzeczu": "Międzyrzecz", "Mińsku Mazowieckim": "Mińsk Mazowiecki", "Mogilnie": "Mogilno",
    "Mońkach": "Mońki", "Myszkowie": "Myszków", "Mysłowicach": "Mysłowice", "Myślenicach": "Myślenice",
    "Myśliborzu": "Myślibórz", "Mławie": "Mława", "Nakle nad Notecią": "Nakło nad Notecią",
    "Namysłowie": "Namysłów", "Nidzicy": "Nidzica", "Nisku": "Nisko", "Nowej Rudzie": "Nowa Ruda",
    "Nowej Soli": "Nowa Sól", "Nowym Dworze Mazowieckim": "Nowy Dwór Mazowiecki",
    "Nowym Mieście Lubawskim": "Nowe Miasto Lubawskie", "Nowym Sączu": "Nowy Sącz", "Nowym Targu": "Nowy Targ",
    "Nowym Tomyślu": "Nowy Tomyśl", "Nysie": "Nysa", "Obornikach": "Oborniki", "Olecku": "Olecko",
    "Oleśnicy": "Oleśnica", "Oleśnie": "Olesno", "Olkuszu": "Olkusz", "Olsztynie": "Olsztyn",
    "Opatowie": "Opatów", "Opocznie": "Opoczno", "Opolu": "Opole", "Opolu Lubelskim": "Opole Lubelskie",
    "Ostrowcu Świętokrzyskim": "Ostrowiec Świętokrzyski", "Ostrowi Mazowieckiej": "Ostrów Mazowiecka",
    "Ostrowie Wielkopolskim": "Ostrów Wielkopolski", "Ostrołęce": "Ostrołęka", "Ostrzeszowie": "Ostrzeszów",
    "Ostródzie": "Ostróda", "Otwocku": "Otwock", "Oławie": "Oława", "Oświęcimiu": "Oświęcim",
    "Pabianicach": "Pabianice", "Pajęcznie": "Pajęczno", "Parczewie": "Parczew", "Piasecznie": "Piaseczno",
    "Piekarach Śląskich": "Piekary Śląskie", "Pile": "Piła", "Piotrkowie Trybunalskim": "Piotrków Trybunalski",
    "Piszu": "Pisz", "Pińczowie": "Pińczów", "Pleszewie": "Pleszew", "Poddębicach": "Poddębice",
    "Polkowicach": "Polkowice", "Poznaniu": "Poznań", "Proszowicach": "Proszowice", "Prudniku": "Prudnik",
    "Pruszczu Gdańskim": "Pruszcz Gdański", "Pruszkowie": "Pruszków", "Przasnyszu": "Przasnysz",
    "Przemyślu": "Przemyśl", "Przeworsku": "Przeworsk", "Przysusze": "Przysucha", "Pszczynie": "Pszczyna",
    "Pucku": "Puck", "Puławach": "Puławy", "Pułtusku": "Pułtusk", "Pyrzycach": "Pyrzyce", "Płocku": "Płock",
    "Płońsku": "Płońsk", "Raciborzu": "Racibórz", "Radomiu": "Radom", "Radomsku": "Radomsko",
    "Radziejowie": "Radziejów", "Radzyniu Podlaskim": "Radzyń Podlaski", "Rawiczu": "Rawicz",
    "Rawie Mazowieckiej": "Rawa Mazowiecka", "Ropczycach": "Ropczyce", "Rudzie Śląskiej": "Ruda Śląska",
    "Rybniku": "Rybnik", "Rykach": "Ryki", "Rypinie": "Rypin", "Rzeszowie": "Rzeszów",
    "Sandomierzu": "Sandomierz", "Sanoku": "Sanok", "Siedlcach": "Siedlce",
    "Siemianowicach Śląskich": "Siemianowice Śląskie", "Siemiatyczach": "Siemiatycze", "Sieradzu": "Sieradz",
    "Sierpcu": "Sierpc", "Skarżysku-Kamiennej": "Skarżysko-Kamienna", "Skierniewicach": "Skierniewice",
    "Sochaczewie": "Sochaczew", "Sokołowie Podlaskim": "Sokołów Podlaski", "Sokółce": "Sokółka",
    "Sopocie": "Sopot", "Sosnowcu": "Sosnowiec", "Stalowej Woli": "Stalowa Wola", "Starachowicach": "Starachowice",
    "Stargardzie": "Stargard", "Starogardzie Gdańskim": "Starogard Gdański", "Staszowie": "Staszów",
    "Strzelcach Opolskich": "Strzelce Opolskie", "Strzelinie": "Strzelin", "Strzyżowie": "Strzyżów",
    "Suchej Beskidzkiej": "Sucha Beskidzka", "Sulęcinie": "Sulęcin", "Suwałkach": "Suwałki",
    "Szamotułach": "Szamotuły", "Szczecinie": "Szczecin", "Szczecinku": "Szczecinek", "Szczytnie": "Szczytno",
    "Szydłowcu": "Szydłowiec", "Sępólnie Krajeńskim": "Sępólno Krajeńskie", "Słubicach": "Słubice",
    "Słupcy": "Słupca", "Słupsku": "Słupsk", "Tarnobrzegu": "Tarnobrzeg", "Tarnowie": "Tarnów",
    "Tarnowskich Górach": "Tarnowskie Góry", "Tczewie": "Tczew", "Tomaszowie Lubelskim": "Tomaszów Lubelski",
    "Tomaszowie Mazowieckim": "Tomaszów Mazowiecki", "Toruniu": "Toruń", "Trzebnicy": "Trzebnica",
    "Tucholi": "Tuchola", "Turku": "Turek", "Tychach": "Tychy", "Ustrzykach Dolnych": "Ustrzyki Dolne",
    "Wadowicach": "Wadowice", "Wałbrzychu": "Wałbrzych", "Wałczu": "Wałcz", "Warszawie": "Warszawa",
    "Wejherowie": "Wejherowo", "Wieliczce": "Wieliczka", "Wieluniu": "Wieluń", "Wieruszowie": "Wieruszów",
    "Wodzisławiu Śląskim": "Wodzisław Śląski", "Wolsztynie": "Wolsztyn", "Wołominie": "Wołomin",
    "Wołowie": "Wołów", "Wrocławiu": "Wrocław", "Wrześni": "Września", "Wschowie": "Wschowa",
    "Wysokiem Mazowieckiem": "Wysokie Mazowieckie", "Wyszkowie": "Wyszków", "Wąbrzeźnie": "Wąbrzeźno",
    "Wągrowcu": "Wągrowiec", "Węgrowie": "Węgrów", "Włocławku": "Włocławek", "Włodawie": "Włodawa",
    "Włoszczowie": "Włoszczowa", "Zabrzu": "Zabrze", "Zakopanem": "Zakopane", "Zambrowie": "Zambrów",
    "Zamościu": "Zamość", "Zawierciu": "Zawiercie", "Zduńskiej Woli": "Zduńska Wola", "Zgierzu": "Zgierz",
    "Zgorzelcu": "Zgorzelec", "Zielonej Górze": "Zielona Góra", "Zwoleniu": "Zwoleń",
    "Ząbkowicach Śląskich": "Ząbkowice Śląskie", "Złotoryi": "Złotoryja", "Złotowie": "Złotów", "Łasku": "Łask",
    "Łańcucie": "Łańcut", "Łomży": "Łomża", "Łosicach": "Łosice", "Łowiczu": "Łowicz", "Łukowie": "Łuków",
    "Łęcznej": "Łęczna", "Łęczycy": "Łęczyca", "Śremie": "Śrem", "Środzie Wielkopolskiej": "Środa Wielkopolska",
    "Środzie Śląskiej": "Środa Śląska", "Świdnicy": "Świdnica", "Świebodzinie": "Świebodzin",
    "Świeciu": "Świecie", "Świnoujściu": "Świnoujście", "Żaganiu": "Żagań", "Żarach": "Żary", "Żninie": "Żnin",
    "Żorach": "Żory", "Żurominie": "Żuromin", "Żyrardowie": "Żyrardów", "Żywcu": "Żywiec",
}

# The offices named after a city and its district ("Urząd Skarbowy Łódź-Bałuty") and the cities'
# own ("Pierwszy Urząd Skarbowy Kraków").
CITIES = ["Warszawa", "Kraków", "Łódź", "Poznań", "Wrocław", "Gdańsk", "Lublin", "Szczecin", "Bydgoszcz"]


def town_of(name):
    m = re.search(r"Urząd Skarbowy we? (.+)$", name)
    if m:
        where = m.group(1)
        if where not in TOWNS:
            sys.exit("no town for: " + name)
        return TOWNS[where]
    m = re.search(r"Urząd Skarbowy (.+)$", name)
    if m:
        for city in CITIES:
            if m.group(1) == city or m.group(1).startswith(city + "-"):
                return city
    sys.exit("no town for: " + name)


def main():
    text = open(SEED, encoding="utf-8").read()
    offices = re.findall(r"'(\d{4})' as ID, '([^']*)' as NazwaUS", text)
    if len(offices) < 400:
        sys.exit("the seed lists %d offices, not the whole list" % len(offices))
    lines = [
        "-- The town of every tax office of the official code list (KodyUrzedowSkarbowych, as seeded by",
        "-- 62_tax_offices_seed.sql from the declaration schema of 13 December 2023): the seat that each",
        "-- office's official name states, in the nominative (\"Urząd Skarbowy w Bolesławcu\" sits in",
        "-- Bolesławiec). Written by scripts/seed-tax-office-towns.py. A town a user already typed stays.",
    ]
    values = ",\n".join("    ('%s', '%s')" % (code, town_of(name).replace("'", "''")) for code, name in offices)
    lines.append("create table KP_TMP_MIASTA_US (ID varchar(4) not null primary key, MIASTO varchar(50) not null);")
    lines.append("insert into KP_TMP_MIASTA_US (ID, MIASTO) values\n" + values + ";")
    lines.append("update KODY_US set Miasto = (select T.MIASTO from KP_TMP_MIASTA_US T where T.ID = KODY_US.ID)\n"
                 "    where (Miasto is null or Miasto = '') and exists (select 1 from KP_TMP_MIASTA_US T where T.ID = KODY_US.ID);")
    lines.append("update URZEDY set MIEJSCOWOSC = (select T.MIASTO from KP_TMP_MIASTA_US T where T.ID = URZEDY.KOD_US)\n"
                 "    where TYP_URZEDU = 'US' and (MIEJSCOWOSC is null or MIEJSCOWOSC = '')\n"
                 "      and exists (select 1 from KP_TMP_MIASTA_US T where T.ID = URZEDY.KOD_US);")
    lines.append("drop table KP_TMP_MIASTA_US;")
    open(OUT, "w", encoding="utf-8").write("\n".join(lines) + "\n")
    print("%d offices, %d towns" % (len(offices), len({town_of(n) for _, n in offices})))


if __name__ == "__main__":
    main()
