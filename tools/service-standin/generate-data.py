#!/usr/bin/env python3
"""Writes the stand-in service's sample data under data/. Run again after changing it; hand-edited
files are overwritten only where this script makes them."""
import base64, json, os, struct, zlib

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
handbook = [{"id": 300 + i, "title": t, "inputtime": "2014-04-01", "desc": d} for i, (t, d) in enumerate([
    ("驾驶证申领", "新手必读"), ("科目一须知", "理论考试的内容与要求"), ("科目二须知", "场地驾驶技能考试项目"), ("科目三须知", "道路驾驶技能与安全文明驾驶常识"),
    ("实习期规定", "实习期内驾驶机动车应当在车身后部粘贴实习标志"), ("高速公路行车", "进入高速公路前请检查车况"), ("夜间行车", "正确使用远近光灯")])]
write_json("news/catid-188.json", {"news": handbook})
for item in handbook:
    write_text(f"pages/188-{item['id']}.html", page(item["title"], item["desc"]))

# Road conditions ("c", paged by "sslklid") of the highways (3364, enough reports to page to the
# list's cap of 81) and of each city; "type" is a key of the app's "trafficStatus" list.
def road_reports(newest, count, places):
    events = [("0", "道路畅通"), ("1", "车多缓行，请减速慢行"), ("2", "车辆排队约2公里，请绕行"), ("3", "发生交通事故，占用一条车道"),
              ("4", "道路施工，单向通行"), ("5", "交通管制，禁止大型货车通行"), ("6", "道路封闭，请选择其他路线"), ("7", "雾天能见度低，请开启雾灯")]
    reports = []
    for n, i in enumerate(range(newest, newest - count, -1)):
        kind, text = events[(i * 5) % len(events)]
        minutes = 8 * 60 + 59 - n
        reports.append({"sslkid": i if n % 2 else str(i), "type": int(kind) if n % 3 == 0 else kind,
                        "content": f"{places[n % len(places)]}{text}。",
                        "date": f"2014-11-05 {minutes // 60:02d}:{minutes % 60:02d}:{(17 * n) % 60:02d}"})
    return {"c": reports}

write_json("roads/3364.json", road_reports(1300, 100, ["京港澳高速石家庄段K283处", "青银高速衡水段K342处", "京哈高速秦皇岛段K221处", "张石高速保定段K96处", "大广高速廊坊段K56处"]))
road_places = {"130": "中山路与建设大街口", "131": "新华道与建设路口", "132": "河北大街与迎宾路口", "133": "人民路与中华大街口",
               "134": "中兴大街与顺德路口", "135": "朝阳大街与东风路口", "136": "钻石路与胜利北路口", "137": "南营子大街",
               "138": "解放路与浮阳大道口", "139": "新华路与和平路口", "140": "人民路与红旗大街口"}
for index, (code, place) in enumerate(road_places.items()):
    write_json(f"roads/{code}.json", road_reports(2000 + 100 * index + 30, 30, [place]))

# Online vehicle office: violation codes searched by text, and each city's police offices, paged
# by the service five to a page.
write_json("office/wfdm.json", {"xx": [
    {"code": "1039", "wfxw": "机动车违反规定停放、临时停车且驾驶人不在现场", "kffs": 0, "fkje": 200, "xzcf": "罚款", "cfcs": "拖移机动车"},
    {"code": "1042", "wfxw": "不按规定使用灯光", "kffs": "1", "fkje": "100", "xzcf": "警告或罚款", "cfcs": "无", "fkbz": "可处警告"},
    {"code": "1208", "wfxw": "驾驶机动车不按规定车道行驶", "kffs": "2", "fkje": "100", "xzcf": "罚款", "cfcs": "无"},
    {"code": "1302", "wfxw": "驾驶机动车违反道路交通信号灯通行", "kffs": 6, "fkje": 200, "xzcf": "罚款", "cfcs": "无", "fkbz": "闯红灯"},
    {"code": "1636", "wfxw": "驾驶机动车超过规定时速50%以上", "kffs": "12", "fkje": "2000", "xzcf": "罚款，可吊销驾驶证", "cfcs": "扣留驾驶证"},
    {"code": "1721", "wfxw": "饮酒后驾驶机动车", "kffs": "12", "fkje": "2000", "xzcf": "暂扣驾驶证6个月", "cfcs": "约束至酒醒", "fkbz": "1000至2000元"},
]})
offices = {"130": ("石家庄", 13), "131": ("唐山", 7), "132": ("秦皇岛", 4)}
for code, (name, count) in offices.items():
    write_json(f"office/policephone-{code}.json", {"xx": [
        {"name": f"{name}交警支队第{i}大队", "zbdh": f"0311-8{int(code) * 100 + i:06d}", "address": f"{name}市建设大街{i * 10}号"}
        for i in range(1, count + 1)]})

# Fixed replies, one file per endpoint path; "<path>/<key>=<value>.json" answers one value.
fixed = {
    "phone/vemo/getWfdm": {"status": 1, "xx": [{"code": "1039", "wfxw": "机动车违反规定停放", "kffs": "0", "fkje": "200", "fkbz": "罚款", "xzcf": "", "cfcs": ""}]},
    "phone/vemo/getCategory": {"status": 1, "xx": [{"catid": 38, "catname": "机动车业务"}, {"catid": 39, "catname": "驾驶证业务"}]},
    "phone/vemo_service/policephone": {"status": 1, "pagetotal": 3, "xx": [{"name": "石家庄交警支队", "zbdh": "0311-12345678", "address": "石家庄市中华大街1号"}]},
}
for path, reply in fixed.items():
    write_json(f"replies/{path}.json", reply)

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

# Liability diagrams: the list, and each case by its position ("nid") with its picture as Base64.
def diagram(cars):
    """A grey road seen from above with a white centre line; cars are (x, y, w, h, colour)."""
    def colour_at(x, y):
        for cx, cy, w, h, colour in cars:
            if cx <= x < cx + w and cy <= y < cy + h:
                return colour
        if 60 <= y < 140:
            return (250, 250, 250) if y in (99, 100) and (x // 12) % 2 == 0 else (110, 110, 115)
        return (200, 220, 190)
    return png(280, 200, colour_at)

at_fault, other = (210, 50, 40), (40, 110, 210)
cases = [
    ("追尾事故", "同车道行驶，后车未保持安全距离追撞前车，后车负全部责任。", [(40, 106, 50, 26, at_fault), (96, 106, 50, 26, other)]),
    ("变道事故", "变更车道时未让所借车道内行驶的车辆先行，变道车负全部责任。", [(80, 86, 50, 26, at_fault), (120, 106, 50, 26, other)]),
    ("逆行事故", "驶入对向车道与正常行驶车辆相撞，逆行车负全部责任。", [(70, 106, 50, 26, at_fault), (124, 106, 50, 26, other)]),
    ("开关车门事故", "临时停车后开启车门妨碍其他车辆通行，开门一方负全部责任。", [(60, 66, 50, 26, at_fault), (112, 70, 40, 20, other)]),
]
write_json("replies/phone/vemo/getPic.json", {"status": 1, "xx": [{"title": title, "desc": desc} for title, desc, _ in cases]})
for nid, (title, desc, cars) in enumerate(cases):
    picture = base64.b64encode(diagram(cars)).decode("ascii")
    write_json(f"replies/phone/vemo/getPic/nid={nid}.json", {"status": 1, "title": title, "image": picture, "desc": desc})

# The accident procedure pages.
for catid, article, title in [(194, 15893, "事故认定流程"), (194, 15894, "交警调解流程"), (195, 15883, "报险理赔流程")]:
    write_text(f"pages/{catid}-{article}.html", page(title, f"{title}：报警、现场勘查、责任认定、调解或诉讼。"))
