#!/usr/bin/env python3
"""Writes the stand-in service's sample data under data/. Run again after changing it; hand-edited
files are overwritten only where this script makes them."""
import json, os, struct, zlib

here = os.path.dirname(os.path.abspath(__file__))
data = os.path.join(here, "data")


def write_json(relative, value):
    path = os.path.join(data, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_text(relative, text):
    path = os.path.join(data, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def png(width, height, colour_at):
    rows = b"".join(b"\x00" + b"".join(bytes(colour_at(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def page(title, body):
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width\">"
            f"<title>{title}</title></head>\n<body><h3>{title}</h3>\n<p>{body}</p></body></html>\n")


# Headline slides: five slides, an image and an article page each.
slide_titles = ["春运交通安全提示", "高速公路出行指南", "新版驾驶证申领须知", "文明驾驶从我做起", "雨雪天气行车注意"]
colours = [(200, 40, 40), (40, 120, 200), (40, 160, 80), (220, 150, 30), (120, 60, 170)]
slides = []
for i, title in enumerate(slide_titles):
    number = i + 1
    r, g, b = colours[i]
    image = png(320, 120, lambda x, y, r=r, g=g, b=b: (min(255, r + x // 8), min(255, g + y), b))
    os.makedirs(os.path.join(data, "slides", "images"), exist_ok=True)
    with open(os.path.join(data, "slides", "images", f"{number}.png"), "wb") as f:
        f.write(image)
    catid, article = 66, 15700 + number
    slides.append({"title": title, "thumb": f"{{base}}/slides/images/{number}.png", "catid": catid, "id": str(article)})
    write_text(f"pages/{catid}-{article}.html", page(title, f"第{number}条头条新闻的正文。"))
write_json("slides/slides.json", {"status": 1, "xx": slides})

# Travel reference (catid 65) per city: 120 entries, enough to page to the list's cap of 81 rows;
# paged by the service. Article ids are unique across cities (130: 220 down to 101, 131: 420 down
# to 301, ...), as each id names one article page.
cities = {"130": "石家庄", "131": "唐山", "132": "秦皇岛"}
for index, (code, name) in enumerate(cities.items()):
    newest = 220 + 200 * index
    news = [{"id": str(i), "title": f"{name}出行参考{i}", "inputtime": f"2014-05-{1 + i % 28:02d} 08:00", "desc": f"{name}第{i}条出行提示"}
            for i in range(newest, newest - 120, -1)]
    write_json(f"travel/{code}.json", {"news": news})
    for item in news[:3]:
        write_text(f"pages/65-{item['id']}.html", page(item["title"], item["desc"]))

# Traffic news (posid 2) and the novice handbook (catid 188).
write_json("news/posid-2.json", {"news": [{"id": i, "title": f"交管新闻{i}", "inputtime": "2014-05-02", "desc": f"第{i}条交管新闻"} for i in range(260, 200, -1)]})
write_json("news/catid-188.json", {"news": [{"id": 300 + i, "title": t, "inputtime": "2014-04-01", "desc": "新手必读"} for i, t in enumerate(["驾驶证申领", "科目一须知", "科目二须知", "科目三须知"])]})

# Road conditions per city ("c", paged by "sslklid").
write_json("roads/130.json", {"c": [{"sslkid": str(i), "type": str(1 + i % 3), "content": f"石家庄路况信息{i}：中山路车多缓行", "date": "2014-05-03 08:%02d" % (i % 60)} for i in range(140, 100, -1)]})

# Fixed replies, one file per endpoint path; "<path>/<key>=<value>.json" answers one value.
fixed = {
    "phone/vemo/getWfdm": {"status": 1, "xx": [{"code": "1039", "wfxw": "机动车违反规定停放", "kffs": "0", "fkje": "200", "fkbz": "罚款", "xzcf": "", "cfcs": ""}]},
    "phone/vemo/getCategory": {"status": 1, "xx": [{"catid": 38, "catname": "机动车业务"}, {"catid": 39, "catname": "驾驶证业务"}]},
    "phone/vemo_service/policephone": {"status": 1, "pagetotal": 3, "xx": [{"name": "石家庄交警支队", "zbdh": "0311-12345678", "address": "石家庄市中华大街1号"}]},
    "phone/vemo/getPic": {"status": 1, "xx": [{"title": "追尾事故", "desc": "后车负全责"}, {"title": "变道事故", "desc": "变道车负全责"}]},
}
for path, reply in fixed.items():
    write_json(f"replies/{path}.json", reply)
write_json("replies/phone/vemo/getPic/nid=0.json", {"status": 1, "title": "追尾事故", "image": "{base}/slides/images/1.png", "desc": "后车负全责"})
write_json("replies/phone/vemo/getPic/nid=1.json", {"status": 1, "title": "变道事故", "image": "{base}/slides/images/2.png", "desc": "变道车负全责"})

# City restrictions per city code: tail numbers keyed by the coming days, districts, roads per
# district and restriction type (129 one-way, 130 no entry, 131 no U-turn), vehicle types. A file
# that is not written answers {"status":0}.
restriction_cities = {
    "130": ("石家庄", [("540", "长安区"), ("541", "桥西区"), ("542", "新华区"), ("543", "裕华区")]),
    "131": ("唐山", [("550", "路南区"), ("551", "路北区"), ("552", "开平区")]),
    "132": ("秦皇岛", [("560", "海港区"), ("561", "山海关区"), ("562", "北戴河区")]),
    "133": ("邯郸", [("570", "邯山区"), ("571", "丛台区"), ("572", "复兴区")]),
    "134": ("邢台", [("580", "桥东区"), ("581", "桥西区")]),
    "135": ("保定", [("590", "竞秀区"), ("591", "莲池区")]),
    "136": ("张家口", [("600", "桥东区"), ("601", "桥西区"), ("602", "宣化区")]),
    "137": ("承德", [("610", "双桥区"), ("611", "双滦区")]),
    "138": ("沧州", [("620", "新华区"), ("621", "运河区")]),
    "139": ("廊坊", [("630", "安次区"), ("631", "广阳区")]),
    "140": ("衡水", [("640", "桃城区")]),
}
road_names = ["中山路", "建设大街", "裕华路", "体育大街", "平安大街", "和平路", "胜利大街", "友谊大街"]
kinds = {"129": "由北向南单向通行", "130": "7:00至20:00禁止货车通行", "131": "全天禁止掉头"}
for index, (code, (name, districts)) in enumerate(restriction_cities.items()):
    if code != "140":
        pairs = [f"{(index + day) % 5 + 1}和{(index + day) % 5 + 6}" for day in range(3)]
        write_json(f"restrictions/weihao/{code}.json", {"status": 1, **{f"{{date+{day}}}": {"weihao": pairs[day]} for day in range(3)}})
    write_json(f"restrictions/linkage/{code}.json", {"status": 1, "linkage": [{"linkageid": d, "name": n} for d, n in districts]})
    for position, (district, district_name) in enumerate(districts):
        for kind, rule in kinds.items():
            if kind == "131" and position > 0:
                continue
            roads = [{"c": f"{district_name}{road_names[(position + k + int(kind)) % len(road_names)]}（{rule}）"}
                     for k in range(2 + (position + int(kind)) % 3)]
            write_json(f"restrictions/daolu/{district}-{kind}.json", {"status": 1, "c": roads})
    if code != "137":
        types = [{"c": "7:00至20:00禁止在二环路以内通行，夜间凭通行证通行", "t": "货车"},
                 {"c": "全天禁止在城区通行", "t": "拖拉机、三轮汽车"},
                 {"c": "按尾号限行，工作日7:00至20:00", "t": "小型客车"}]
        write_json(f"restrictions/chexing/{code}.json", {"status": 1, "c": types[: 2 + index % 2]})

# Airport buses: the groups (listed last first by the app) and each group's lines by "typeid";
# a group without a file of its own answers replies/phone/vemo_service/jcbs.json.
write_json("replies/phone/vemo_service/type.json", {"status": 1, "xx": [
    {"name": "机场大巴", "typeid": "1"}, {"name": "城际快线", "typeid": 2}, {"name": "机场专线夜班", "typeid": "3"}]})
write_json("replies/phone/vemo_service/jcbs.json", {"status": 1, "xx": [{"line": "1号线", "c": "市区—正定机场，每30分钟一班"}]})
bus_lines = {
    1: [("1号线", "民航售票处—正定机场。首班6:00，末班19:00，每30分钟一班，票价20元。"),
        ("2号线", "火车站东广场—正定机场。首班6:30，末班18:30，每小时一班，票价20元。")],
    2: [("城际1线", "正定机场—保定客运中心。每日8:00、12:00、16:00发车，票价45元。"),
        ("城际2线", "正定机场—邢台汽车站。每日9:00、15:00发车，票价55元。")],
    3: [("夜班专线", "正定机场—民航售票处。末班航班落地后发车，票价25元。")],
}
for typeid, lines in bus_lines.items():
    write_json(f"replies/phone/vemo_service/jcbs/typeid={typeid}.json", {"status": 1, "xx": [{"line": l, "c": c} for l, c in lines]})

# The highway service-area page of the convenience services.
write_text("pages/68-15752.html", page("高速公路服务区查询", "京港澳高速石家庄服务区：加油、餐饮、住宿、汽修；"
                                       "青银高速藁城服务区：加油、餐饮；石黄高速辛集服务区：加油、餐饮、超市。"))

# The personal lookups. A vehicle is found by its plate; a different type answers status 2, a
# different code status 3 with a message. A licence is found by file number and identity card.
def violation(xuhao, wfxw, wfdz, clbj, wfsj, kffs, fine):
    return {"xuhao": xuhao, "WFXW": wfxw, "FXJG": "石家庄交警支队", "WFDZ": wfdz, "CLBJ": clbj,
            "WFSJ": wfsj, "KFFS": kffs, "FINE": fine, "XZCF": "罚款", "CFCS": ""}
write_json("vehicles.json", {"vehicles": [
    {"plate": "冀A12345", "type": "小型汽车", "code": "3456",
     "reply": {"status": 1, "HPHM": "冀A12345", "HPZL": "小型汽车", "CSYS": "白", "ZT": "正常", "YXQZ": "2016-05-31",
               "WFXX": [violation("1", "违反禁止标线指示", "中山路与建设大街交叉口", "未处理", "2014-04-01 08:00", "3", "100"),
                        violation("2", "机动车违反规定停放", "裕华路", "已处理", "2014-03-12 17:40", "0", 200),
                        violation("3", "超过规定时速50%以下", "石黄高速K12", "未处理", "2014-02-20 10:05", 6, "200")]}},
    {"plate": "冀A88888", "type": "小型汽车", "code": "8888",
     "reply": {"status": 1, "HPHM": "冀A88888", "HPZL": "小型汽车", "CSYS": "黑", "ZT": "正常", "YXQZ": "2017-09-30", "WFXX": ""}},
    {"plate": "冀B66666", "type": "大型汽车", "code": "6666",
     "reply": {"status": 1, "HPHM": "冀B66666", "HPZL": "大型汽车", "CSYS": "蓝", "ZT": "逾期未检验", "YXQZ": "2013-12-31",
               "WFXX": [violation("1", "驾驶机动车违反道路交通信号灯通行", "唐山市新华道", "未处理", "2014-01-08 19:22", "6", "200")]}},
    {"plate": "冀A00003", "reply": {"status": 3, "msg": "该车辆信息暂不能查询，请到车管所咨询"}},
]})
write_json("licences.json", {"licences": [
    {"dabh": "130100123456", "sfzh": "130102198001011234",
     "reply": {"status": 1, "LZRQ": "2008-06-01", "ZJCX": "C1", "TJRQ": "2014-06-01", "ZJZT": "正常", "HZRQ": "2018-06-01", "LJJF": 0, "JFZQ": "2014-06-01"}},
    {"dabh": "130100654321", "sfzh": "130102198502023456",
     "reply": {"status": 1, "LZRQ": "2010-03-15", "ZJCX": "A2", "TJRQ": "2014-03-15", "ZJZT": "扣押", "HZRQ": "2016-03-15", "LJJF": "12", "JFZQ": "2014-03-15"}},
]})
