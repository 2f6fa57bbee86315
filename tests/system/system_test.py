"""system_test.py SCENARIO BUILD_FOLDER

Installs the program and uses it from outside, as a person would. A failure leaves the screenshot
SCENARIO.png in the build folder's tests/system.
"""

import signal
import subprocess
import sys
import tempfile
from itertools import accumulate
from pathlib import Path

import xlrd

from desktop import Desktop, wait_for
from program import BOX_TEXT, RIGHT_BUTTON, Program

USER, PASSWORD = "anna", "secret7"
EXPERIMENT, GROUP, PLATFORM = "trial", "control", "tank"
# A new channel's contour lies over the sample video's first cylinder.
CHANNEL = "通道1"
STATE_CAPTIONS = ["游泳状态", "漂浮状态", "挣扎状态"]
# States are decided every half second, and a bout that the test's start or end cuts may be lost.
TOLERANCE_SECONDS = 2


class Site:
    """An installation and the desktop on which it is used."""

    def __init__(self, build, folder):
        self.tools = build / "tests/system"
        self.installation = folder / "实验室 1"
        self.user_folder = self.installation / "Database" / USER
        self.desktop = Desktop(folder)
        self.programs = []
        install = Path(__file__).resolve().parents[2] / "scripts/install.sh"
        subprocess.run([install, build, self.installation], check=True)

    def start(self):
        executable = self.installation / "Korvintal"
        self.programs.append(Program(self.desktop, executable, self.tools / "plugins"))
        return self.programs[-1]

    def pointer_files(self):
        return [path.name for path in self.user_folder.glob("*.korvintal")]

    def report(self, screenshot):
        for process in self.desktop.processes:
            print(f"--- output of {process.log.stem}\n{process.output()}")
        for program in self.programs:
            print(f"--- last shown by {program.process.log.stem}", *program.shown_texts(), sep="\n")
        if self.programs:
            self.desktop.save_screenshot(screenshot)
            print(f"--- screenshot: {screenshot}", flush=True)


# What a user does


def register(app):
    app.click("registerButton")
    app.fill("userNameEdit", USER)
    app.fill("newPasswordEdit", PASSWORD)
    app.fill("confirmationEdit", PASSWORD)
    app.click("okButton")


def log_in(app):
    app.fill("passwordEdit", PASSWORD)
    app.click("loginButton")


def file_command(app, name):
    app.choose(text="文件(&F)")
    app.choose(name)


def show_page(app, command, page):
    app.choose(text="实验")
    app.choose(command)
    app.see(page, usable=True)


def design_experiment(app, animals):
    file_command(app, "newCommand")
    app.fill("experimentNameEdit", EXPERIMENT)
    app.click("groupGrid")
    for keys, text in (["ctrl+Home", "Down", "Right"], GROUP), (["Right"], str(animals)):
        app.press("groupGrid", *keys, "F2")
        app.type("gridCellEdit", text)
        app.press("gridCellEdit", "Return")


def set_up_platform(app):
    show_page(app, "platformPageCommand", "platformPage")
    app.click("newPlatformButton")
    app.fill("nameEdit", PLATFORM)
    app.click("okButton")
    # A new platform tries the camera at once, and complains unless this machine has a suitable one.
    app.see("settingsTree", text=PLATFORM)
    if complaint := app.find(BOX_TEXT):
        assert complaint["text"] in ("打开摄像机失败", "该视频与平台视频源分辨率不一致"), complaint
        app.answer(complaint["text"])

    app.select("settingsTree", "视频源")
    app.tab_to("sourceList")
    app.press("sourceList", "End")
    app.pick_file("sample.avi")
    app.select("settingsTree", CHANNEL)
    app.click("channelSwitch")
    app.see("channelSwitch", selected=True)


def track_of(animal):
    return f"{GROUP}-动物 {animal}-1"


def add_track(app, animal):
    app.click("trackTree", RIGHT_BUTTON, text=f"{GROUP}-动物 {animal}")
    app.choose(text="添加新轨迹")
    app.see("trackNameEdit", text=track_of(animal))
    app.click("okButton")


def start_test(app, animal):
    """Returns how many seconds into the video the test began."""
    app.select("trackTree", track_of(animal))
    app.click("playButton")
    app.click("startAnalysisButton")
    app.choose(text=CHANNEL)
    return float(wait_for("the test to begin", lambda: app.see("startTimeLabel")["text"]))


def let_test_run(app, seconds):
    wait_for(f"{seconds} s of the test",
             lambda: float(app.see("durationLabel")["text"] or 0) >= seconds)


def wait_for_end_of_test(app):
    app.see("animalNumberLabel", text="")


def export(site, app, name):
    """Returns the workbook's tracks, each as its texts by caption and heading."""
    show_page(app, "dataPageCommand", "resultsPage")
    app.click("exportButton")
    app.pick_file(name)
    app.answer("表格导出成功")
    sheet = xlrd.open_workbook(site.user_folder / f"{name}.xls").sheet_by_index(0)
    rows = [sheet.row_values(row) for row in range(sheet.nrows)]
    print(*rows, sep="\n")
    captions = accumulate(rows[0], lambda before, caption: caption or before)
    columns = list(zip(captions, rows[1]))
    return [dict(zip(columns, row)) for row in rows[2:]]


def save_first_time(app, name):
    file_command(app, "saveCommand")
    app.answer("是否保存当前实验?", "yesButton")
    app.pick_file(name)


def leave(app):
    file_command(app, "exitCommand")
    app.answer("是否退出", "yesButton")


# The scenarios


def true_durations(site, start, end):
    """How long the sample video's animal is in each state between two moments."""
    durations = dict.fromkeys(STATE_CAPTIONS, 0)
    for bout in subprocess.check_output(site.tools / "sample_bouts", text=True).splitlines():
        state, begins, ends = map(float, bout.split())
        durations[STATE_CAPTIONS[int(state)]] += max(0, min(end, ends) - max(start, begins))
    return durations


def check_track(site, track, start, length):
    names = [track["实验信息", heading] for heading in ("实验名称", "实验轨迹", "通道名称")]
    assert names == [EXPERIMENT, track_of(1), CHANNEL], names
    assert abs(float(track["实验信息", "总时长(s)"]) - length) < 0.1
    for state, truth in true_durations(site, start, start + length).items():
        duration, share = float(track[state, "时长(s)"]), float(track[state, "时间比(%)"])
        assert abs(duration - truth) <= TOLERANCE_SECONDS, f"{state}: {truth} s from {start} s on"
        assert abs(share - 100 * duration / length) < 1, f"the share of {state}"
        # The durations are too much alike to tell the states apart; the latencies do.
        first = start + float(track[state, "潜伏期(s)"])
        if duration > 0:
            assert true_durations(site, first, first + TOLERANCE_SECONDS)[state] > 0, state


def from_registration_to_workbook(site):
    test_seconds = 15
    app = site.start()
    register(app)
    log_in(app)
    design_experiment(app, animals=1)

    second = site.start()
    second.answer("本程序的另外一个实例正在运行...")
    second.expect_end(0)

    set_up_platform(app)
    app.select("settingsTree", "测试参数")
    app.fill("endDelayEdit", str(test_seconds))
    show_page(app, "acquisitionPageCommand", "acquisitionPage")
    add_track(app, 1)
    start = start_test(app, 1)
    wait_for_end_of_test(app)
    app.click("stopPlayButton")

    save_first_time(app, "saved")
    [track] = export(site, app, "results")
    check_track(site, track, start, test_seconds)
    leave(app)
    app.expect_end(0)
    assert site.pointer_files() == ["saved.korvintal"], site.pointer_files()


def recovery_after_kill(site):
    app = site.start()
    register(app)
    log_in(app)
    design_experiment(app, animals=3)
    set_up_platform(app)
    show_page(app, "acquisitionPageCommand", "acquisitionPage")
    for animal in 1, 2, 3:
        add_track(app, animal)
    for animal in 1, 2:
        start_test(app, animal)
        let_test_run(app, seconds=1 + animal)
        app.click("stopPlayButton")
        wait_for_end_of_test(app)
    finished = export(site, app, "before")
    assert [track["实验信息", "实验轨迹"] for track in finished] == [track_of(1), track_of(2)]
    assert all(float(track["实验信息", "总时长(s)"]) >= 2 for track in finished)

    show_page(app, "acquisitionPageCommand", "acquisitionPage")
    start_test(app, 3)
    let_test_run(app, seconds=1)
    app.process.kill()
    app.expect_end(-signal.SIGKILL)

    app = site.start()
    log_in(app)
    app.answer("提示:上次试验由于未知原因未正确保存,临时文件temp.korvintal中保存了该试验信息")
    file_command(app, "openCommand")
    app.pick_file("temp.korvintal")
    app.see("experimentNameEdit", text=EXPERIMENT)
    assert export(site, app, "recovered") == finished
    # A refresh analyses the stored samples again, so it shows that they have survived too.
    app.click("refreshButton")
    app.answer("是否刷新指标?", "yesButton")
    assert export(site, app, "refreshed") == finished

    leave(app)
    app.answer("是否保存对当前实验的修改?", "yesButton")
    app.expect_end(0)
    [saved] = site.pointer_files()
    assert saved.startswith(EXPERIMENT), saved


SCENARIOS = {
    "FromRegistrationToWorkbook": from_registration_to_workbook,
    "RecoveryAfterKill": recovery_after_kill,
}


def main(scenario, build):
    with tempfile.TemporaryDirectory(prefix="korvintal-") as folder:
        site = Site(Path(build).resolve(), Path(folder))
        screenshot = site.tools / f"{scenario}.png"
        screenshot.unlink(missing_ok=True)
        try:
            site.desktop.open()
            SCENARIOS[scenario](site)
        except BaseException:
            site.report(screenshot)
            raise
        finally:
            site.desktop.close()


if __name__ == "__main__":
    main(*sys.argv[1:])
