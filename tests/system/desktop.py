"""A private X display with a window manager, and the processes that run on it."""

import os
import struct
import subprocess
import time
import zlib

# Only a failing test ever waits this long, so it can suit the busiest machine.
PATIENCE_SECONDS = 240
POLL_SECONDS = 0.05


def wait_for(what, condition):
    """Returns the condition's first true value."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    try:
        while not (value := condition()):
            if time.monotonic() > deadline:
                raise TimeoutError(f"gave up after {PATIENCE_SECONDS} s")
            time.sleep(POLL_SECONDS)
    except Exception as error:
        error.add_note(f"while waiting for {what}")
        raise
    return value


class Desktop:
    """Keeps its files in `folder`, and takes nothing but PATH from the caller's environment."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.environment = {
            "PATH": os.environ.get("PATH", os.defpath),
            "HOME": str(folder),
            "TMPDIR": str(folder),
            "XDG_RUNTIME_DIR": str(folder),
            # Without an address, a bus would be launched that outlives the test.
            "DBUS_SESSION_BUS_ADDRESS": "disabled:",
        }

    def open(self):
        # The server picks a free display and uses no file outside the folder. Keys do not
        # repeat, since a busy machine may be slow to release one.
        number = self.folder / "display"
        with number.open("w") as file:
            server = self.start(
                ["Xvfb", "-displayfd", str(file.fileno()), "-nolisten", "tcp", "-nolisten", "unix",
                 "-screen", "0", "1366x768x24", "-fbdir", self.folder, "-extension", "GLX",
                 "-noreset", "-r", "-s", "0"], pass_fds=[file.fileno()])
        wait_for("the X server", lambda: server.is_alive() and number.read_text().endswith("\n"))
        self.environment["DISPLAY"] = ":" + number.read_text().strip()

        manager = self.start(["openbox", "--sm-disable", "--startup", "touch managed"])
        wait_for("the window manager",
                 lambda: manager.is_alive() and (self.folder / "managed").exists())

    def close(self):
        for process in reversed(self.processes):
            process.kill()
            process.wait()

    def start(self, command, environment=(), cwd=None, pass_fds=()):
        log = self.folder / f"{len(self.processes)}-{os.path.basename(command[0])}.log"
        self.processes.append(Process(command, log, env=self.environment | dict(environment),
                                      cwd=cwd or self.folder, pass_fds=pass_fds))
        return self.processes[-1]

    def xdotool(self, *arguments, check=True):
        subprocess.run(["xdotool", *map(str, arguments)], env=self.environment, check=check,
                       timeout=PATIENCE_SECONDS)

    def save_screenshot(self, path):
        """Turns the server's frame buffer, an XWD file of BGRX pixels, into a PNG file."""
        dump = (self.folder / "Xvfb_screen0").read_bytes()
        width, height = struct.unpack_from(">II", dump, 16)
        pixels = dump[-4 * width * height:]
        rgb = bytearray(3 * width * height)
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
        rows = b"".join(b"\0" + rgb[at:at + 3 * width] for at in range(0, len(rgb), 3 * width))
        chunks = [b"IHDR" + struct.pack(">II5B", width, height, 8, 2, 0, 0, 0),
                  b"IDAT" + zlib.compress(rows), b"IEND"]
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + b"".join(
            struct.pack(">I", len(chunk) - 4) + chunk + struct.pack(">I", zlib.crc32(chunk))
            for chunk in chunks))


class Process(subprocess.Popen):
    """Writes its output to `log`, and dies with the test even when the test is killed."""

    def __init__(self, command, log, **options):
        self.log = log
        with log.open("w") as file:
            super().__init__(["setpriv", "--pdeathsig", "KILL", *command], stdin=subprocess.DEVNULL,
                             stdout=file, stderr=file, **options)

    def output(self):
        return self.log.read_text(errors="replace")

    def is_alive(self):
        """True, or else an error: nothing that is awaited from a dead process will come."""
        if self.poll() is not None:
            raise ChildProcessError(f"{self.log.stem} ended with status {self.returncode}")
        return True
