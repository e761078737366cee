#!/usr/bin/env python3
"""The Windows program's window on an X server, seen from outside through xdotool and grabs of
the screen: its title, size and place, the well and the preview read back square by square,
and the game played with keys.

    screen.py wait-window TITLE [SECONDS]   prints the id of the shown window of that title, or
                                            of a title that begins so when TITLE ends in a space
    screen.py game                          plays the scenario on the window of the game
"""
import subprocess
import sys
import time

# The main window by its title's stable start: the whole title is the window suite's to check.
TITLE_START = "Кубоцвет "
BOX_TITLE = "Кубоцвет"
OUTER_SIZE = (540, 590)

# Wine draws the frame itself (Managed=N): under its default metrics a 4-pixel border and a
# 19-pixel caption, so the client area starts at (4, 23) in the outer window. In the client
# area the well's image stands at (7, 7), inside Panel1's 2-pixel frame at (5, 5), and the
# preview's at (261, 7). The frames around both are checked, so a shifted window fails.
CLIENT = (4, 23)
SQUARE = 24
WELL = (CLIENT[0] + 7, CLIENT[1] + 7, 10, 20)      # left, top, columns, rows
PREVIEW = (CLIENT[0] + 261, CLIENT[1] + 7, 4, 4)

# The figure catalogue: for each kind four lines of the shape, one word per rotation, as the
# rules have it; shape row 1 at the top, column 1 at the left.
CATALOGUE_TEXT = """
##.. .#.. ##.. .#..
.##. ##.. .##. ##..
.... #... .... #...
.... .... .... ....

.##. #... .##. #...
##.. ##.. ##.. ##..
.... .#.. .... .#..
.... .... .... ....

.#.. .#.. .... .#..
###. .##. ###. ##..
.... .#.. .#.. .#..
.... .... .... ....

.... .#.. .... .#..
#### .#.. #### .#..
.... .#.. .... .#..
.... .#.. .... .#..

##.. ##.. ##.. ##..
##.. ##.. ##.. ##..
.... .... .... ....
.... .... .... ....

##.. ..#. #... ###.
.#.. ###. #... #...
.#.. .... ##.. ....
.... .... .... ....

##.. ###. .#.. #...
#... ..#. .#.. ###.
#... .... ##.. ....
.... .... .... ....
"""


def parse_catalogue(text):
    """Returns [kind][rotation] -> frozenset of (row, col), both 1 ... 4."""
    lines = [line.split() for line in text.strip().splitlines() if line.strip()]
    assert len(lines) == 28 and all(len(words) == 4 for words in lines), "catalogue: 7 kinds of 4 lines of 4 rotations"
    kinds = []
    for kind in range(7):
        rotations = []
        for rotation in range(4):
            rows = [lines[kind * 4 + i][rotation] for i in range(4)]
            squares = frozenset((i + 1, j + 1) for i, row in enumerate(rows) for j, c in enumerate(row) if c == "#")
            assert len(squares) == 4, f"kind {kind + 1} rotation {rotation + 1} must have four squares"
            rotations.append(squares)
        kinds.append(rotations)
    return kinds


CATALOGUE = parse_catalogue(CATALOGUE_TEXT)
SHAPES = {shape for rotations in CATALOGUE for shape in rotations}
# The turn of Up: the shape of the next rotation. Equal matrices of one kind turn into equal
# matrices, so the shape alone tells what the turn gives.
NEXT_SHAPE = {}
for rotations in CATALOGUE:
    for r, shape in enumerate(rotations):
        following = rotations[(r + 1) % 4]
        assert NEXT_SHAPE.setdefault(shape, following) == following
ENTRY_COLUMN = 5

# Screen colours (red, green, blue) of the four figure colours, and of the bevels.
COLOURS = {(0, 0, 255): "B", (255, 0, 0): "R", (255, 255, 0): "Y", (0, 128, 0): "G"}
COLOUR_NAMES = {"B": "blue", "R": "red", "Y": "yellow", "G": "green"}
BLACK, WHITE, GREY = (0, 0, 0), (255, 255, 255), (128, 128, 128)


def square_picture(colour):
    """The 24 x 24 bevelled square, one bytes object of 72 per line:
         dx:  0   1   2 ... 22  23
      dy 0    W   W   W ...  W   .     W white, G grey, C the colour,
      1..22   W   C   C ...  C   G     . never painted, so black
      23      .   .   G ...  G   G
    """
    lines = []
    for dy in range(SQUARE):
        line = []
        for dx in range(SQUARE):
            if dy == 0:
                pixel = WHITE if dx <= 22 else BLACK
            elif dy == 23:
                pixel = GREY if dx >= 2 else BLACK
            elif dx == 0:
                pixel = WHITE
            elif dx == 23:
                pixel = GREY
            else:
                pixel = colour
            line.append(bytes(pixel))
        lines.append(b"".join(line))
    return lines


PICTURES = {letter: square_picture(rgb) for rgb, letter in COLOURS.items()}
BLACK_LINE = bytes(3 * SQUARE)


class Failure(Exception):
    pass


def run(*command, check=True):
    result = subprocess.run(command, capture_output=True, check=False)
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(command)} failed ({result.returncode}): {result.stderr.decode(errors='replace').strip()}")
    return result


def xdotool(*args, check=True):
    return run("xdotool", *args, check=check).stdout.decode().strip()


class Image:
    def __init__(self, data):
        # P6, maxval 255: header tokens separated by whitespace, one whitespace byte before the pixels.
        tokens, pos = [], 0
        while len(tokens) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            tokens.append(data[start:pos])
        if tokens[0] != b"P6" or tokens[3] != b"255":
            raise Failure(f"grab is not an 8-bit PPM: {tokens}")
        self.width, self.height = int(tokens[1]), int(tokens[2])
        self.pixels = data[pos + 1:pos + 1 + 3 * self.width * self.height]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def line(self, x, y, count):
        i = 3 * (y * self.width + x)
        return self.pixels[i:i + 3 * count]


def grab(geometry):
    x, y, w, h = geometry
    data = run("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "ppm:-").stdout
    return Image(data)


def decode(image, surface, name):
    """Reads a surface square by square: {(row, col): colour letter} of the squares shown.
    Every cell must be all black or exactly the square picture in one of the four colours."""
    left, top, cols, rows = surface
    squares = {}
    for row in range(1, rows + 1):
        for col in range(1, cols + 1):
            x0, y0 = left + (col - 1) * SQUARE, top + (row - 1) * SQUARE
            lines = [image.line(x0, y0 + dy, SQUARE) for dy in range(SQUARE)]
            if all(line == BLACK_LINE for line in lines):
                continue
            fill = image.pixel(x0 + 1, y0 + 1)
            letter = COLOURS.get(fill)
            if letter is None:
                raise Failure(f"{name} cell (row {row}, col {col}): fill {fill} is none of the four colours")
            for dy, (line, want) in enumerate(zip(lines, PICTURES[letter])):
                if line != want:
                    dx = next(i for i in range(SQUARE) if line[3 * i:3 * i + 3] != want[3 * i:3 * i + 3])
                    raise Failure(f"{name} cell (row {row}, col {col}), a {COLOUR_NAMES[letter]} square: pixel "
                                  f"({dx}, {dy}) is {tuple(line[3 * dx:3 * dx + 3])}, not {tuple(want[3 * dx:3 * dx + 3])}")
            squares[(row, col)] = letter
    return squares


def check_frame(image, surface, name):
    """The line of pixels just around a surface is its panel's frame, never black: the surface
    stands exactly where it should."""
    left, top, cols, rows = surface
    right, bottom = left + cols * SQUARE, top + rows * SQUARE
    ring = [(x, top - 1) for x in range(left - 1, right + 1)] + [(x, bottom) for x in range(left - 1, right + 1)]
    ring += [(left - 1, y) for y in range(top, bottom)] + [(right, y) for y in range(top, bottom)]
    black = [p for p in ring if image.pixel(*p) == BLACK]
    if black:
        raise Failure(f"{name}: the frame around it is black at {black[:4]}...: the surface is not at "
                      f"({left}, {top}) of the window")


def show(squares, rows, cols):
    return "\n".join("  " + "".join(squares.get((r, c), ".") for c in range(1, cols + 1)) for r in range(1, rows + 1))


def placed(shape, fig_row, fig_col, letter):
    """The visible squares of a shape whose box stands at (fig_row, fig_col)."""
    return {(fig_row + i - 1, fig_col + j - 1): letter for i, j in shape if fig_row + i - 1 >= 1}


def moved(squares, down, right):
    return {(r + down, c + right): letter for (r, c), letter in squares.items()}


def titled(name, title):
    return name.startswith(title) if title.endswith(" ") else name == title


def find_windows(title):
    found = xdotool("search", "--onlyvisible", "--name", title.split()[0], check=False)
    return [w for w in found.split() if titled(xdotool("getwindowname", w, check=False), title)]


def wait_window(title, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        windows = find_windows(title)
        if windows:
            return windows[0]
        time.sleep(0.05)
    raise Failure(f"no window titled {title!r} within {seconds} s")


class Game:
    def __init__(self):
        self.window = wait_window(TITLE_START, 30)
        self.check_place()
        self.focus(self.window)

    def check_place(self):
        shell = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", self.window).splitlines())
        x, y, w, h = (int(shell[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        screen_w, screen_h = (int(v) for v in xdotool("getdisplaygeometry").split())
        if (w, h) != OUTER_SIZE:
            raise Failure(f"outer size {w} x {h}, not {OUTER_SIZE[0]} x {OUTER_SIZE[1]}")
        centred = ((screen_w - w) // 2, (screen_h - h) // 2)
        if (x, y) != centred:
            raise Failure(f"window at ({x}, {y}) on a {screen_w} x {screen_h} screen, not centred at {centred}")
        self.geometry = (x, y, w, h)
        title = xdotool("getwindowname", self.window, check=False)
        print(f"window {title!r}: {w} x {h} at ({x}, {y}), centred on {screen_w} x {screen_h}")

    def focus(self, window):
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            xdotool("windowfocus", window, check=False)
            if xdotool("getwindowfocus", check=False) == window:
                return
            time.sleep(0.05)
        raise Failure(f"window {window} does not take the keyboard focus")

    def state(self):
        """(well, preview) as shown now."""
        image = grab(self.geometry)
        check_frame(image, WELL, "well")
        check_frame(image, PREVIEW, "preview")
        return decode(image, WELL, "well"), decode(image, PREVIEW, "preview")

    def settled_state(self, seconds=5):
        """(well, preview) once the window shows a picture it has painted as a whole: a grab
        taken as soon as the window is mapped, or just after a window over it has gone, may
        show it unpainted, black where the frames stand, or half painted. So the same picture
        must come in two grabs in a row. A window whose frames stay out of place fails as
        state() does, once the time is up."""
        deadline = time.monotonic() + seconds
        previous = None
        while True:
            try:
                current = self.state()
                if current == previous:
                    return current
                previous = current
            except Failure:
                if time.monotonic() > deadline:
                    raise
            if time.monotonic() > deadline and previous is not None:
                return previous
            time.sleep(0.05)

    def well(self):
        return self.state()[0]

    def preview_figure(self, preview):
        """The preview's shape and colour; it must be one of the catalogue's shapes in one colour."""
        shape = frozenset(preview)
        colours = set(preview.values())
        if shape not in SHAPES or len(colours) != 1:
            raise Failure(f"the preview shows no figure of the catalogue:\n{show(preview, 4, 4)}")
        return shape, colours.pop()

    def wait_well(self, accept, seconds, what):
        """Polls the well until accept(well) holds in two grabs in a row; fails after the given
        time. A grab may come while a change is being painted, half old and half new; the next
        grab shows it done, so a picture seen twice is one the game has drawn as a whole."""
        deadline = time.monotonic() + seconds
        seen = []
        previous = None
        while True:
            well = self.well()
            if accept(well) and well == previous:
                return well
            previous = well
            if not seen or seen[-1] != well:
                seen.append(well)
            # A picture seen once in time still gets its second look.
            if time.monotonic() > deadline and not accept(well):
                shown = "\n  --\n".join(show(w, 20, 10) for w in seen[-4:])
                raise Failure(f"{what}: not seen within {seconds} s; the last wells seen:\n{shown}")

    def expect_key(self, keys, expected, what):
        """Sends the keys and waits for one of the expected wells. The fall timer goes on
        meanwhile, so each expected well comes with its variants one and two rows lower: in the
        0.9 s allowed no more than two ticks can come, and none of them moves a figure sideways,
        turns it or moves it more than two rows."""
        xdotool("key", *keys)
        return self.wait_well(lambda well: well in expected, 0.9, what)

    def play(self):
        well, preview = self.settled_state()
        shape0, colour0 = self.preview_figure(preview)
        print(f"preview: a {COLOUR_NAMES[colour0]} figure of the catalogue")

        # The first figure comes into view a row per tick; nothing else is in the well yet.
        first = self.wait_well(lambda w: len(w) == 4, 4.0, "the first figure wholly in view")
        if len(set(first.values())) != 1 or not all(5 <= c <= 8 for _, c in first):
            raise Failure(f"the first figure is not four squares of one colour in columns 5 ... 8:\n{show(first, 20, 10)}")
        print("first figure in view:\n" + show(first, 20, 10))

        def falling(squares, rows):
            return [moved(squares, d, 0) for d in rows]

        well = self.expect_key(["Left"], falling(moved(first, 0, -1), range(3)), "Left moves the figure a column left")
        print("Left: one column left")
        well = self.expect_key(["Right", "Right"], falling(moved(well, 0, 2), range(3)),
                               "Right twice moves the figure two columns right")
        print("Right twice: two columns right")
        # Ticks alone bring at most two rows in the time allowed, so five rows take the keys.
        well = self.expect_key(["Down"] * 5, falling(moved(well, 5, 0), range(3)),
                               "Down five times moves the figure five rows down")
        print("Down five times: five rows down")

        # The drop: the figure lands on the floor, the previewed figure enters and a new one is
        # previewed.
        lowest = max(r for r, _ in well)
        landed = moved(well, 20 - lowest, 0)
        xdotool("key", "space")
        self.wait_well(lambda w: all(w.get(p) == c for p, c in landed.items()), 0.9,
                       "Space drops the figure to the floor")
        _, preview = self.state()
        self.preview_figure(preview)
        print("Space: the figure lies on the floor\n" + show(landed, 20, 10))

        def entering(w):
            rest = {p: c for p, c in w.items() if p not in landed}
            return rest and rest == self.placement(rest, shape0, colour0)[1]

        well = self.wait_well(entering, 2.0, "the previewed figure entering at column 5")
        entered = {p: c for p, c in well.items() if p not in landed}
        fig_row, _ = self.placement(entered, shape0, colour0)
        print(f"the previewed figure enters in column {ENTRY_COLUMN}, its box now at row {fig_row}")
        turned = [{**landed, **placed(NEXT_SHAPE[shape0], fig_row + d, ENTRY_COLUMN, colour0)} for d in range(3)]
        self.expect_key(["Up"], turned, "Up turns the figure to the catalogue's next rotation")
        print("Up: the next rotation of the catalogue")

        # A held Space drops figure after figure with the keyboard's repeat until the game ends.
        xdotool("keydown", "space")
        try:
            box = wait_window(BOX_TITLE, 30)
        finally:
            xdotool("keyup", "space")
        print(f"held Space: the box {BOX_TITLE!r} appears")
        self.close_box(box)

        final = self.settled_state()
        self.focus(self.window)
        xdotool("key", "Left", "Right", "Up", "Down", "space")
        # Nothing may change: a fixed wait of over two ticks, since no event shows that nothing came.
        time.sleep(1.2)
        after = self.state()
        if after != final:
            raise Failure("after the end of the game a key or a tick changed the window:\n"
                          f"{show(final[0], 20, 10)}\n  --\n{show(after[0], 20, 10)}")
        print("after the box: keys and time change nothing")

    def placement(self, squares, shape, colour):
        """The box row at which the shape in column 5 shows exactly these squares."""
        for fig_row in range(-3, 21):
            if placed(shape, fig_row, ENTRY_COLUMN, colour) == squares:
                return fig_row, squares
        return None, None

    def close_box(self, box):
        deadline = time.monotonic() + 5
        while box in find_windows(BOX_TITLE):
            if time.monotonic() > deadline:
                raise Failure("the game-over box does not close with Return")
            xdotool("windowfocus", box, check=False)
            xdotool("key", "Return", check=False)
            time.sleep(0.1)


def main(argv):
    try:
        if len(argv) >= 2 and argv[0] == "wait-window":
            print(wait_window(argv[1], float(argv[2]) if len(argv) > 2 else 30))
        elif argv == ["game"]:
            Game().play()
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
