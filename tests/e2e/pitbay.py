"""The pit-stop bay as tools/pitgen.py lays it out, and a finger on the joystick that walks
the mechanic through it, for the scripted pit stops. Positions are (x, z) about the pit-stop
car; time is counted in frames of 1/60 s."""
import math

SPEED = 11.0            # units per second: the mechanic at level 1 with the player's body
DT = 1 / 60             # the runs' fixed frame time
START = (3.0, 0.0)      # where he stands as the pit stop comes up
CENTRE = (540, 1000)    # where the finger goes down on the 1080x1920 canvas
REACH = 200             # canvas pixels of drag: past the stick's radius, full speed
REPAIR = 294            # frames standing at a part: 100 / 20.5 s at level 1, and two to start

# Where he walks 0.3 units into each shelf's volume through its face towards the car (over
# two physics steps of 0.02 s inside it, so that the entry is seen), and the ways round the
# car's front.
RACK = (-2.3, 2.65)
BOX = (2.45, -2.85)
TANK = (-1.9, -3.55)
FRONT_L, FRONT_R = (-1.45, 2.45), (1.45, 2.45)
# Where he stands to work on each part: inside its volume and nearer to it than to any
# other part still broken there; outside the shelves, so that the next walk into one is
# an entry.
AT = {"TireFL": (-1.9, 1.3), "TireFR": (1.9, 1.3), "TireBL": (-1.9, -1.3), "TireBR": (1.9, -1.3),
      "FireHood": (1.4, 2.7), "FireRearL": (-1.0, -2.9), "FireRearR": (1.45, -2.95), "Fuel": (-2.2, -0.4)}


class Walker:
    """Drags on the joystick. `emit(frame, kind, x, y)` writes one pointer event in the
    frame given; `frame` is the frame the next event falls in; `pos` is where the mechanic
    is by the script's reckoning."""

    def __init__(self, emit, frame=0):
        self.emit = emit
        self.frame = frame
        self.pos = list(START)

    def go(self, *points):
        """One drag that walks through the points in turn, the finger turning toward each
        next one without lifting: screen up is the car's forward. Each stretch lasts whole
        frames, and the reckoning follows the frames walked, so rounding does not add up.
        Returns the frame halfway along the last stretch."""
        self.emit(self.frame, "down", *CENTRE)
        self.frame += 1
        for x, z in points:
            dx, dz = x - self.pos[0], z - self.pos[1]
            d = math.hypot(dx, dz)
            ux, uz = dx / d, dz / d
            tip = (CENTRE[0] + REACH * ux, CENTRE[1] - REACH * uz)
            self.emit(self.frame, "move", *tip)
            n = max(1, round(d / (SPEED * DT)))
            half = self.frame + n // 2
            self.frame += n
            self.pos[0] += ux * n * SPEED * DT
            self.pos[1] += uz * n * SPEED * DT
        self.emit(self.frame, "up", *tip)
        self.frame += 1
        return half

    def fix(self, part, *way):
        """Walks by way to the part and stands there until it is fixed. Returns the frames
        halfway along the last stretch of the walk and halfway through the repair."""
        walking = self.go(*way, AT[part])
        repairing = self.frame + REPAIR // 2
        self.frame += REPAIR
        return walking, repairing

    def tap(self, x=540, y=1500, hold=3):
        """A tap, such as on a card, starting in this frame."""
        self.emit(self.frame, "down", x, y)
        self.emit(self.frame + hold, "up", x, y)
        self.frame += hold + 1
