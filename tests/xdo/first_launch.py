#!/usr/bin/env python3
"""A first launch of the player's game in a real window, played with the desktop's own input.

Starts a virtual X display, runs `dustline` on a new data folder and, with xdotool, accepts the privacy question,
takes a photo of the car (which must not show the photo screen's buttons), opens the map, chooses the controls, drives the first level with the mouse on the steering wheel and the W key
(looking at the picture to keep the car between the road's wheel tracks), goes back to the garage and on to the
map where the second level opens, and quits from the garage. Then it checks the saved game with `dustline-dev`.
Screenshots of each step go to the output folder.

    first_launch.py --game build/release/dustline --dev build/release/dustline-dev --out build/release/xdo
"""

import argparse
import json
import math
import mmap
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 1280, 720
DRIVE_ATTEMPTS = 3


class Failed(Exception):
    pass


# The virtual display and its picture.

class Display:
    """Xvfb on the first free display number from 41, its frame buffer mapped as a file."""

    def __init__(self, folder):
        number = next(n for n in range(41, 100)
                      if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"))
        self.name = f":{number}"
        self.folder = os.path.join(folder, "frame")
        os.makedirs(self.folder)
        self.server = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-fbdir", self.folder, "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        path = os.path.join(self.folder, "Xvfb_screen0")
        wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > WIDTH * HEIGHT * 4, 20, "the display")
        time.sleep(0.5)
        self.file = open(path, "rb")
        self.map = mmap.mmap(self.file.fileno(), 0, access=mmap.ACCESS_READ)
        # An XWD header: its size, then the pixels after the colour table; 32 bits a pixel, blue first.
        fields = struct.unpack(">25I", self.map[:100])
        self.stride = fields[12]
        self.offset = fields[0] + fields[19] * 12

    def row(self, y):
        start = self.offset + y * self.stride
        data = self.map[start:start + WIDTH * 4]
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def pixel(self, x, y):
        i = self.offset + y * self.stride + x * 4
        return self.map[i + 2], self.map[i + 1], self.map[i]

    def shot(self, path):
        """The screen as a PNG file."""
        raw = bytearray()
        for y in range(HEIGHT):
            start = self.offset + y * self.stride
            data = self.map[start:start + WIDTH * 4]
            raw.append(0)
            line = bytearray(WIDTH * 3)
            line[0::3], line[1::3], line[2::3] = data[2::4], data[1::4], data[0::4]
            raw += line

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))

    def close(self):
        self.map.close()
        self.file.close()
        self.server.terminate()
        self.server.wait()


def wait_until(condition, seconds, what):
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > end:
            raise Failed(f"waited {seconds} s for {what}")
        time.sleep(0.1)


def orange(colour):
    """The game's main buttons."""
    r, g, b = colour
    return r > 200 and 110 < g < 170 and b < 80


def orange_around(pixel, point):
    """Most of the ground on both sides of the point is the main buttons' orange: the point itself may lie on the
    button's label or icon."""
    x, y = point
    around = [pixel(x + dx, y + dy) for dx in (-45, -35, 35, 45) for dy in (-15, 0, 15)]
    return sum(map(orange, around)) >= len(around) // 2


def button_at(display, point):
    return orange_around(display.pixel, point)


# The desktop's input.

class Hands:
    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display.name)

    def run(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], env=self.env, check=True)

    def click(self, point):
        self.run("mousemove", *point)
        time.sleep(0.05)
        self.run("mousedown", 1)
        time.sleep(0.1)
        self.run("mouseup", 1)

    def key(self, name):
        self.run("key", name)


class Wheel:
    """A finger held on the on-screen steering wheel. The wheel adds up each move's change of angle with the sign
    of the side of its centre that the finger ends on, so the finger comes back to the top on the side that it
    left before crossing over."""

    RADIUS = 100

    def __init__(self, hands, centre):
        self.hands, self.centre, self.angle = hands, centre, 0.0
        self.hands.run("mousemove", centre[0] + 1, centre[1] - self.RADIUS)
        time.sleep(0.05)
        self.hands.run("mousedown", 1)

    def turn(self, angle):
        cx, cy = self.centre
        if self.angle * angle < 0 or abs(angle) < 0.5:
            x, y = cx + (1 if self.angle > 0 else -1), cy - self.RADIUS
            self.angle = 0.0
        else:
            x, y = cx + self.RADIUS * math.sin(math.radians(angle)), cy - self.RADIUS * math.cos(math.radians(angle))
            self.angle = angle
        self.hands.run("mousemove", int(round(x)), int(round(y)))

    def let_go(self):
        self.hands.run("mouseup", 1)


# Looking at the road.

def road_like(p):
    r, g, b = p
    return r >= 225 and 0.70 <= g / r <= 0.86 and 0.42 <= b / r <= 0.60


def track_like(p):
    """The darker sand of the road's two wheel tracks."""
    r, g, b = p
    return 100 <= r <= 215 and 0.68 <= g / r <= 0.86 and 0.40 <= b / r <= 0.62


def tracks(row, lo=250, hi=1030):
    """The middles of the dark stripes with road on both sides."""
    found, x = [], lo
    while x < hi:
        if track_like(row[x]):
            start = x
            while x < hi and track_like(row[x]):
                x += 1
            end = x - 1
            if 2 <= end - start <= 45 and any(road_like(row[k]) for k in range(max(0, start - 8), start)) \
                    and any(road_like(row[k]) for k in range(end + 1, min(len(row), end + 9))):
                found.append((start + end) / 2)
        x += 1
    return found


def car_middle(row, lo=430, hi=850):
    """The middle of the car's dark bumper and tyres."""
    dark = [x for x in range(lo, hi) if max(row[x]) < 70]
    return (dark[0] + dark[-1]) / 2 if len(dark) >= 30 else None


def analytics(data):
    path = os.path.join(data, "analytics.jsonl")
    if not os.path.exists(path):
        return []
    with open(path) as lines:
        return [json.loads(line)["event"] for line in lines if line.strip()]


def drive(display, hands, data, wheel_centre, log, gain=0.22, first_throttle=1.2, last_throttle=28, seconds=90):
    """Drives the level until it ends: the throttle held for a moderate speed, then tapped to keep it, then held
    again for the last straight, through the finish. The wheel turns with how far the middle between the wheel tracks just ahead
    lies from the car. Gives "levelSuccess" or "levelFail"."""
    rows = (335, 345, 355, 365)
    before = len(analytics(data))
    wheel = Wheel(hands, wheel_centre)
    start = time.monotonic()
    hands.run("keydown", "w")
    throttle = True
    centre = {y: WIDTH / 2 for y in rows}
    half = {y: 25.0 for y in rows}
    lost = {y: 0 for y in rows}
    car = WIDTH / 2
    error = 0.0
    try:
        while True:
            now = time.monotonic() - start
            # Between the first and the last straight the throttle is tapped, a quarter of each second, which
            # holds the car at a moderate speed against its rolling resistance and the engine's braking.
            wanted = now < first_throttle or now > last_throttle or now % 1.0 < 0.25
            if throttle and not wanted:
                hands.run("keyup", "w")
                throttle = False
            if not throttle and wanted:
                hands.run("keydown", "w")
                throttle = True
            seen = []
            for y in rows:
                found = tracks(display.row(y))
                pairs = [(a + b) / 2 for a in found for b in found if 25 <= b - a <= 80]
                for a in found:
                    for b in found:
                        if 25 <= b - a <= 80:
                            half[y] = 0.9 * half[y] + 0.1 * (b - a) / 2
                if not pairs:
                    pairs = [x + side for x in found for side in (-half[y], half[y])]
                # Near where the middle was; once it has been lost for a while, near the car.
                reference = centre[y] if lost[y] < 3 else car
                best = min(pairs, key=lambda c: abs(c - reference)) if pairs else None
                if best is not None and abs(best - reference) < 120:
                    centre[y] = best
                    seen.append(best)
                    lost[y] = 0
                else:
                    lost[y] += 1
            middle = car_middle(display.row(520))
            if middle:
                car = middle
            if seen:
                error = sum(seen) / len(seen) - car
            elif min(lost.values()) > 8:
                error = 0.0
            angle = max(-90.0, min(90.0, gain * error))
            wheel.turn(angle)
            log.write(f"{now:.2f} error {error:.0f} angle {angle:.1f} seen {len(seen)} car {car}\n")
            events = analytics(data)[before:]
            for end in ("levelSuccess", "levelFail"):
                if end in events:
                    return end
            if now > seconds:
                raise Failed(f"the run neither succeeded nor failed in {seconds} s")
            time.sleep(0.02)
    finally:
        hands.run("keyup", "w")
        wheel.let_go()


# The run.

def points_of(dev, folder):
    """The presses of the first launch, found headless."""
    result = subprocess.run([dev, "--headless", "--strict", "--script", os.path.join(HERE, "first_launch.play")],
                            capture_output=True, text=True, cwd=folder)
    if result.returncode != 0:
        raise Failed(f"the headless first launch failed:\n{result.stderr[-2000:]}")
    return [(line["where"], (line["x"], line["y"])) for line in map(json.loads, result.stdout.splitlines())]


def check_photo(path, shoot):
    """The shared picture shows the car, not the screen's orange shoot button where it was pressed."""
    with open(path, "rb") as file:
        png = file.read()
    if not png.startswith(b"\x89PNG"):
        raise Failed(f"{path} is no PNG picture")
    pos, data, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(png):
        length, kind = struct.unpack(">I", png[pos:pos + 4])[0], png[pos + 4:pos + 8]
        body = png[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or body[12] != 0:
                raise Failed(f"{path}: only 8-bit pictures without interlace are read here")
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            data += body
    raw, stride = zlib.decompress(data), width * channels
    previous, rows, at = bytearray(stride), [], 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    if orange_around(lambda x, y: tuple(rows[y][x * channels:x * channels + 3]), shoot):
        raise Failed(f"the shared photo {path} shows the shoot button")


def check_saved(dev, data, folder):
    result = subprocess.run([dev, "--headless", "--strict", "--data", data, "--script",
                             os.path.join(HERE, "saved_after_first_launch.play")],
                            capture_output=True, text=True, cwd=folder)
    if result.returncode != 0:
        raise Failed(f"the saved game is not what the first launch left:\n{result.stderr[-2000:]}")


def play(game, dev, out, folder):
    points = points_of(dev, folder)
    names = [name for name, _ in points]
    expected = ["OnAcceptClick", "OnPhotoClick", "OnShootClick", "OnNextClick", "OnNextClick", "OnConfirm", "Wheel",
                "OnMenuMenuClick", "OnNextClick", "OnConfirmClick", "OnRetryClick"]
    if names != expected:
        raise Failed(f"the headless run pressed {names}, not {expected}")
    accept, photo, shoot, garage_next, map_play, controls_ok, wheel, home, garage_next_again, quit_ok, retry = \
        [point for _, point in points]

    display = Display(folder)
    hands = Hands(display)
    home_folder = os.path.join(folder, "home")
    data = os.path.join(home_folder, "dustline")
    os.makedirs(home_folder)
    env = dict(os.environ, DISPLAY=display.name, XDG_DATA_HOME=home_folder)
    with open(os.path.join(out, "game.log"), "w") as game_log, open(os.path.join(out, "drive.log"), "w") as log:
        process = subprocess.Popen([game], env=env, stdout=game_log, stderr=subprocess.STDOUT, cwd=folder)
        try:
            def press(point, what, shot):
                """Waits for the button, lets the screen settle, and presses until the screen changes."""
                wait_until(lambda: button_at(display, point) or process.poll() is not None, 60, what)
                if process.poll() is not None:
                    raise Failed(f"the game ended before {what}")
                time.sleep(1.5)
                display.shot(os.path.join(out, shot))
                for _ in range(3):
                    hands.click(point)
                    try:
                        wait_until(lambda: not button_at(display, point) or process.poll() is not None, 3, "")
                        return
                    except Failed:
                        pass
                raise Failed(f"pressing the button of {what} changed nothing")

            press(accept, "the privacy question", "1-privacy.png")
            press(photo, "the garage", "2-garage.png")
            press(shoot, "the photo screen", "2-photo.png")
            picture = os.path.join(data, "screenshot.png")
            wait_until(lambda: os.path.exists(picture), 10, "the photo")
            time.sleep(1)
            check_photo(picture, shoot)
            hands.key("Escape")
            press(garage_next, "the garage again", "2-garage.png")
            press(map_play, "the map", "3-map.png")
            press(controls_ok, "the choice of controls", "4-controls.png")
            time.sleep(10)  # the level loads, the count-down runs and the quality probe's notice closes
            display.shot(os.path.join(out, "5-level.png"))
            for attempt in range(1, DRIVE_ATTEMPTS + 1):
                end = drive(display, hands, data, wheel, log)
                log.write(f"attempt {attempt}: {end}\n")
                if end == "levelSuccess":
                    break
                display.shot(os.path.join(out, f"6-failed-{attempt}.png"))
                if attempt == DRIVE_ATTEMPTS:
                    raise Failed(f"the car left the road {DRIVE_ATTEMPTS} times; see drive.log")
                time.sleep(4)
                hands.click((WIDTH // 2, HEIGHT // 2))  # the advert over the fail screen
                time.sleep(1.5)
                hands.click(retry)
                time.sleep(8)
            time.sleep(9)  # the stars, the time and the coins count up
            display.shot(os.path.join(out, "7-success.png"))
            hands.click(home)
            time.sleep(3)
            display.shot(os.path.join(out, "8-advert.png"))
            hands.click((WIDTH // 2, HEIGHT // 2))
            press(garage_next_again, "the garage after the run", "9-garage-again.png")
            time.sleep(4)  # the route to the second level is drawn
            display.shot(os.path.join(out, "10-map-unlocked.png"))
            hands.key("Escape")
            time.sleep(3)
            hands.key("Escape")
            press(quit_ok, "the question whether to quit", "11-quit.png")
            try:
                process.wait(20)
            except subprocess.TimeoutExpired:
                raise Failed("the game did not end after OK to quit")
            if process.returncode != 0:
                raise Failed(f"the game ended with exit code {process.returncode}")
        except Failed:
            display.shot(os.path.join(out, "failed.png"))
            raise
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            display.close()
    check_saved(dev, data, folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--dev", required=True)
    parser.add_argument("--out", required=True, help="for the screenshots and logs")
    arguments = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"first_launch: {tool} is missing", file=sys.stderr)
            return 1
    os.makedirs(arguments.out, exist_ok=True)
    for old in os.listdir(arguments.out):
        if old.endswith((".png", ".log")):
            os.remove(os.path.join(arguments.out, old))
    folder = tempfile.mkdtemp(prefix="dustline-desktop-")
    try:
        play(os.path.abspath(arguments.game), os.path.abspath(arguments.dev), os.path.abspath(arguments.out), folder)
    except Failed as failure:
        print(f"first_launch: {failure}; screenshots and logs in {arguments.out}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"first_launch: passed; screenshots in {arguments.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
