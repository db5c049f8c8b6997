// Engraves a small score with TuxGuitar's own layout and PDF writer and
// writes, beside the PDF, every filled music symbol the layout paints, named
// by the TuxGuitar painter that drew it. Run by tools/harvest_fonts.sh:
//
//   java -cp TUXGUITAR_CLASSPATH tuxguitar_glyphs.java OUT.pdf OUT.glyphs
//
// OUT.glyphs: a first line "space S" (the staff space in layout units), then
// one symbol a line, "SYMBOL|PATH": the symbol's text form and its path in
// SVG syntax, in layout units with y turned up and the symbol's origin at
// y = 0 (the staff position it stands for: a head's or a dot's line or space,
// an accidental's note, a clef's line, a digit's line, a rest's middle line or,
// for a whole rest, the line it hangs from, a flag's stem end).
import java.io.FileOutputStream;
import java.io.FileWriter;
import java.io.PrintWriter;
import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import org.herac.tuxguitar.graphics.control.TGFactoryImpl;
import org.herac.tuxguitar.graphics.control.painters.TGNumberPainter;
import org.herac.tuxguitar.graphics.control.print.TGPrintController;
import org.herac.tuxguitar.graphics.control.print.TGPrintLayout;
import org.herac.tuxguitar.graphics.control.print.TGPrintSettings;
import org.herac.tuxguitar.io.pdf.PDFDocument;
import org.herac.tuxguitar.io.pdf.PDFLayoutStyles;
import org.herac.tuxguitar.io.pdf.PDFResourceFactory;
import org.herac.tuxguitar.io.pdf.PDFSongWriter;
import org.herac.tuxguitar.song.managers.TGSongManager;
import org.herac.tuxguitar.song.models.TGBeat;
import org.herac.tuxguitar.song.models.TGDuration;
import org.herac.tuxguitar.song.models.TGMeasure;
import org.herac.tuxguitar.song.models.TGMeasureHeader;
import org.herac.tuxguitar.song.models.TGNote;
import org.herac.tuxguitar.song.models.TGSong;
import org.herac.tuxguitar.song.models.TGTimeSignature;
import org.herac.tuxguitar.song.models.TGVoice;
import org.herac.tuxguitar.ui.resource.UIInset;
import org.herac.tuxguitar.ui.resource.UIPainter;
import org.herac.tuxguitar.ui.resource.UISize;
import org.herac.tuxguitar.util.TGContext;

public class tuxguitar_glyphs {
  static final TGSongManager manager = new TGSongManager(new TGFactoryImpl());
  static TGSong song;

  // One painted path: the painter method that drew it (the symbol painter
  // where there is one), whether it was filled, and its commands ("M x y",
  // "L x y", "C x1 y1 x2 y2 x y"; circles and rectangles as "O" and "R").
  static final class Path {
    String caller;   // the layout method that began the path
    String painter;
    boolean fill;
    List<Object[]> cmds = new ArrayList<>();
    float x0 = Float.MAX_VALUE, y0 = Float.MAX_VALUE, x1 = -Float.MAX_VALUE, y1 = -Float.MAX_VALUE;

    void add(String op, Object[] args) {
      Object[] c = new Object[args.length + 1];
      c[0] = op;
      System.arraycopy(args, 0, c, 1, args.length);
      cmds.add(c);
      float[] v = new float[args.length];
      for (int i = 0; i < args.length; ++i) v[i] = (Float) args[i];
      if (op.equals("O")) v = new float[] {v[0] - v[2] / 2, v[1] - v[2] / 2, v[0] + v[2] / 2, v[1] + v[2] / 2};
      if (op.equals("R")) v = new float[] {v[0], v[1], v[0] + v[2], v[1] + v[3]};
      for (int i = 0; i + 1 < v.length; i += 2) {
        x0 = Math.min(x0, v[i]); y0 = Math.min(y0, v[i + 1]); x1 = Math.max(x1, v[i]); y1 = Math.max(y1, v[i + 1]);
      }
    }
    float cx() { return (x0 + x1) / 2; }
    float cy() { return (y0 + y1) / 2; }
  }

  static TGMeasure measure(int i, int num, int den, int key, int clef) {
    while (song.countMeasureHeaders() <= i) manager.addNewMeasureBeforeEnd(song);
    TGMeasureHeader h = song.getMeasureHeader(i);
    TGTimeSignature ts = manager.getFactory().newTimeSignature();
    ts.setNumerator(num);
    ts.getDenominator().setValue(den);
    manager.changeTimeSignature(song, h, ts, false);
    TGMeasure m = song.getTrack(0).getMeasure(i);
    m.setKeySignature(key);
    m.setClef(clef);
    while (m.countBeats() > 0) m.removeBeat(m.getBeat(0));
    return m;
  }

  // A note on a string and fret (fret < 0: a rest) of the given duration.
  static long put(TGMeasure m, long at, int string, int fret, int duration, boolean dotted) {
    TGBeat b = manager.getFactory().newBeat();
    b.setStart(at);
    TGVoice v = b.getVoice(0);
    v.getDuration().setValue(duration);
    v.getDuration().setDotted(dotted);
    v.setEmpty(false);
    if (fret >= 0) {
      TGNote n = manager.getFactory().newNote();
      n.setValue(fret);
      n.setString(string);
      v.addNote(n);
    }
    m.addBeat(b);
    return at + v.getDuration().getTime();
  }

  static String caller(boolean painters) {
    String first = "?";
    for (StackTraceElement e : new Throwable().getStackTrace()) {
      String c = e.getClassName();
      if (!c.startsWith("org.herac.tuxguitar.graphics.control")) continue;
      String name = c.substring(c.lastIndexOf('.') + 1) + "." + e.getMethodName();
      if (!painters || c.contains(".painters.")) return name;
      if (first.equals("?")) first = name;
    }
    return first;
  }

  // A painter that records every path and hands every call on to `real`.
  static UIPainter recording(UIPainter real, List<Path> out) {
    Path[] cur = {null};
    return (UIPainter) Proxy.newProxyInstance(UIPainter.class.getClassLoader(), new Class<?>[] {UIPainter.class},
        (proxy, method, args) -> {
          String n = method.getName();
          switch (n) {
            case "initPath":
              cur[0] = new Path();
              cur[0].fill = args != null && ((Integer) args[0] & UIPainter.PATH_FILL) != 0;
              cur[0].caller = cur[0].painter = caller(false);
              break;
            case "moveTo": case "lineTo": case "cubicTo": case "addCircle": case "addRectangle":
              if (cur[0] != null) {
                if (cur[0].cmds.isEmpty()) cur[0].painter = caller(true);
                cur[0].add(n.equals("addCircle") ? "O" : n.equals("addRectangle") ? "R" : n.substring(0, 1).toUpperCase(), args);
              }
              break;
            case "closePath":
              if (cur[0] != null) out.add(cur[0]);
              cur[0] = null;
              break;
            default: break;
          }
          return real == null ? null : method.invoke(real, args);
        });
  }

  // The digit TGNumberPainter drew: the one whose own drawing has the same
  // commands and, relative to the first point and the height, the nearest points.
  static int digit_of(Path p) {
    int best = -1;
    double best_error = Double.MAX_VALUE;
    for (int d = 0; d <= 9; ++d) {
      List<Path> ref = new ArrayList<>();
      UIPainter r = recording(null, ref);
      r.initPath(UIPainter.PATH_FILL);
      TGNumberPainter.paint(d, r, 0, 0, 1f);
      r.closePath();
      Path q = ref.get(0);
      if (q.cmds.size() != p.cmds.size()) continue;
      double error = 0, sp = p.y1 - p.y0, sq = q.y1 - q.y0;
      for (int i = 0; i < p.cmds.size() && error < Double.MAX_VALUE; ++i) {
        Object[] a = p.cmds.get(i), b = q.cmds.get(i);
        if (!a[0].equals(b[0]) || a.length != b.length) error = Double.MAX_VALUE;
        for (int k = 1; k + 1 < a.length && error < Double.MAX_VALUE; k += 2)
          error += Math.abs(((Float) a[k] - p.x0) / sp - ((Float) b[k] - q.x0) / sq) +
                   Math.abs(((Float) a[k + 1] - p.y0) / sp - ((Float) b[k + 1] - q.y0) / sq);
      }
      if (error < best_error) best_error = error;
      if (error == best_error && error < Double.MAX_VALUE) best = d;
    }
    return best;
  }

  public static void main(String[] args) throws Exception {
    song = manager.newSong();
    final int q = TGDuration.QUARTER, e = TGDuration.EIGHTH, s = TGDuration.SIXTEENTH;
    TGMeasure m = measure(0, 4, 4, 0, TGMeasure.CLEF_TREBLE);  // notes and rests of every length
    long t = m.getStart();
    t = put(m, t, 2, 1, q, false);
    t = put(m, t, 2, 1, e, false);
    t = put(m, t, 2, -1, e, false);
    t = put(m, t, 2, -1, q, false);
    t = put(m, t, 3, 2, s, false);
    t = put(m, t, 2, -1, s, false);
    t = put(m, t, 3, 2, e, false);
    m = measure(1, 3, 4, 0, TGMeasure.CLEF_TREBLE);  // a dot, a sharp and a natural, stems down
    t = m.getStart();
    t = put(m, t, 1, 2, q, true);
    t = put(m, t, 1, 1, e, false);
    t = put(m, t, 4, 4, q, false);
    m = measure(2, 2, 4, 0, TGMeasure.CLEF_TREBLE);  // a bar rest
    m = measure(3, 6, 8, 10, TGMeasure.CLEF_TREBLE);  // flats and naturals before notes
    t = m.getStart();
    for (int k = 0; k < 6; ++k) t = put(m, t, 3, k % 2 == 0 ? 3 : 4, e, false);
    m = measure(4, 4, 4, 3, TGMeasure.CLEF_TREBLE);
    t = m.getStart();
    t = put(m, t, 2, 1, q, false);
    t = put(m, t, 1, 1, q, false);
    t = put(m, t, 3, 0, TGDuration.HALF, false);
    m = measure(5, 4, 4, 3, TGMeasure.CLEF_TREBLE);  // a whole rest
    put(m, m.getStart(), 2, -1, TGDuration.WHOLE, false);
    m = measure(6, 4, 4, 0, TGMeasure.CLEF_TREBLE);
    put(m, m.getStart(), 2, 1, TGDuration.WHOLE, false);

    // What PDFSongWriter.write does, with the document's painter recorded.
    List<Path> paths = new ArrayList<>();
    TGPrintSettings settings = new PDFSongWriter(new TGContext()).getDefaultStyles(song);
    TGSongManager layout_manager = new TGSongManager(new TGFactoryImpl());
    TGPrintController controller = new TGPrintController(song.clone(layout_manager.getFactory()), layout_manager,
        new PDFResourceFactory(), new PDFLayoutStyles());
    TGPrintLayout layout = new TGPrintLayout(controller, settings);
    layout.loadStyles(1f);
    layout.updateSong();
    try (FileOutputStream pdf = new FileOutputStream(args[0])) {
      layout.makeDocument(new PDFDocument(new TGContext(), new UISize(550f, 800f), new UIInset(20f, 20f, 20f, 20f), pdf) {
        @Override
        public UIPainter getPainter() {
          return recording(super.getPainter(), paths);
        }
      });
    }
    controller.getResourceBuffer().disposeAllResources();

    // Staves: the five-line groups of TGLayout.paintLines (tablature has six).
    List<float[]> staves = new ArrayList<>();  // x0, x1, top line y, spacing
    for (Path p : paths) {
      if (!p.painter.equals("TGLayout.paintLines") || p.cmds.size() != 10) continue;
      float top = (Float) p.cmds.get(0)[2];
      float space = ((Float) p.cmds.get(2)[2] - top);
      staves.add(new float[] {p.x0, p.x1, top, space});
    }
    if (staves.isEmpty()) throw new IllegalStateException("no staff found");
    float space = staves.get(0)[3];
    List<Path> heads = new ArrayList<>();
    for (Path p : paths)
      if (p.fill && p.painter.equals("TGNotePainter.paintNote")) heads.add(p);

    try (PrintWriter out = new PrintWriter(new FileWriter(args[1]))) {
      out.println("space " + space);
      for (Path p : paths) {
        if (!p.fill || p.caller.startsWith("TGTempoPainter")) continue;  // the tempo mark's note is smaller
        float[] staff = null;
        for (float[] st : staves)
          if (p.cx() >= st[0] && p.cx() <= st[1] && p.cy() > st[2] - 6 * st[3] && p.cy() < st[2] + 10 * st[3]) staff = st;
        if (staff == null) continue;
        float top = staff[2], middle = top + 2 * space;
        String symbol = null;
        float origin = Float.NaN;  // page y of the origin
        switch (p.painter) {
          case "TGClefPainter.paintTreble": symbol = "Clef(G)"; origin = top + 3 * space; break;
          case "TGClefPainter.paintBass": symbol = "Clef(F)"; origin = top + space; break;
          case "TGClefPainter.paintAlto": symbol = "Clef(C)"; origin = middle; break;
          case "TGNotePainter.paintNote":
            symbol = "Head(Black)";
            origin = top + Math.round((p.cy() - top) / (space / 2)) * (space / 2);
            break;
          case "TGVoiceImpl.paintDot":
            symbol = "Dot";
            origin = top + Math.round((p.cy() - top) / (space / 2)) * (space / 2);
            break;
          case "TGKeySignaturePainter.paintSharp": case "TGKeySignaturePainter.paintFlat":
          case "TGKeySignaturePainter.paintNatural": {
            // Accidentals before notes stand at their note's height; those of
            // key signatures draw the same shapes and are left out.
            symbol = "Accidental(" + p.painter.substring(p.painter.indexOf(".paint") + 6) + ")";
            for (Path h : heads)
              if (h.x0 >= p.x1 - space && h.x0 <= p.x1 + 2 * space && Math.abs(h.cy() - p.cy()) < 1.5 * space)
                origin = h.cy();
            break;
          }
          case "TGNumberPainter.paint": {
            int d = digit_of(p);
            if (d >= 0) symbol = "Digit(" + d + ")";
            origin = p.cy() < middle ? top + space : top + 3 * space;
            break;
          }
          case "TGNotePainter.paintFooter": {
            float sy = (Float) p.cmds.get(0)[2];  // the path begins at the stem end
            symbol = "Flag { up: " + (sy < p.cy()) + ", count: 1 }";
            origin = sy;
            break;
          }
          // The half rest is the whole rest's block standing on the middle line: the shape tells them not apart.
          case "TGSilencePainter.paintWhole": symbol = "Rest(Whole)"; origin = top + space; break;
          case "TGSilencePainter.paintQuarter": symbol = "Rest(Quarter)"; origin = middle; break;
          case "TGSilencePainter.paintEighth": symbol = "Rest(Eighth)"; origin = middle; break;
          case "TGSilencePainter.paintSixteenth": symbol = "Rest(Sixteenth)"; origin = middle; break;
          case "TGSilencePainter.paintThirtySecond": symbol = "Rest(ThirtySecond)"; origin = middle; break;
          default: break;
        }
        if (symbol == null || Float.isNaN(origin)) continue;
        StringBuilder d = new StringBuilder();
        for (Object[] c : p.cmds) {
          String op = (String) c[0];
          if (op.equals("O") || op.equals("R")) {
            // Circles (x, y, diameter: TuxGuitar's dots) and rectangles (x, y, w, h) as paths.
            float x = (Float) c[1], y = (Float) c[2], w = (Float) c[3], h = c.length > 4 ? (Float) c[4] : w;
            if (op.equals("O")) {  // centre and diameter
              float r = w / 2, k = 0.5523f * r, cx = x, cy = y;
              d.append(String.format(Locale.ROOT, "M %f %f C %f %f %f %f %f %f C %f %f %f %f %f %f C %f %f %f %f %f %f C %f %f %f %f %f %f Z ",
                  cx + r, origin - cy, cx + r, origin - cy - k, cx + k, origin - cy - r, cx, origin - cy - r,
                  cx - k, origin - cy - r, cx - r, origin - cy - k, cx - r, origin - cy,
                  cx - r, origin - cy + k, cx - k, origin - cy + r, cx, origin - cy + r,
                  cx + k, origin - cy + r, cx + r, origin - cy + k, cx + r, origin - cy));
            } else {
              d.append(String.format(Locale.ROOT, "M %f %f L %f %f L %f %f L %f %f Z ", x, origin - y, x + w, origin - y,
                  x + w, origin - y - h, x, origin - y - h));
            }
            continue;
          }
          d.append(op);
          for (int k = 1; k + 1 < c.length; k += 2)
            d.append(String.format(Locale.ROOT, " %f %f", (Float) c[k], origin - (Float) c[k + 1]));
          d.append(' ');
        }
        out.println(symbol + "|" + d.toString().trim() + " Z");
      }
    }
  }
}
