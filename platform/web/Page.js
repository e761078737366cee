// The page's side of the web back end: elements for the controls, the canvases' pixels, the
// timer, the keys and the game-over box. The C++ side keeps every control's state and calls in
// here only to show it. Without a document (the suites under Node) the elements are not made,
// but the timer and the ids still work, so the game runs the same.
mergeInto(LibraryManager.library, {
    $KV__postset: 'KV.init();',
    $KV: {
        nodes: [null],
        form: null,
        scale: 1,
        frame: 0,
        init: function () {
            KV.page = typeof document !== 'undefined';
            // Shows what the canvases have gathered at once, rather than at the next frame.
            Module['kvFlush'] = function () {
                if (KV.frame)
                    cancelAnimationFrame(KV.frame);
                KV.flush();
            };
        },
        // The screen's scale: a whole number of device pixels to a pixel of the game, never a
        // fraction, which would smear the squares.
        wholeScale: function () {
            var Ratio = typeof devicePixelRatio === 'number' ? devicePixelRatio : 1;
            return Math.max(1, Math.floor(Ratio + 1e-6));
        },
        css: function (Color) {
            // $00BBGGRR, or the form's face for a system colour.
            if (Color < 0)
                return (Color & 0xFF) === 0x0F ? '#efefef' : '#000000';
            return 'rgb(' + (Color & 0xFF) + ',' + ((Color >> 8) & 0xFF) + ',' + ((Color >> 16) & 0xFF) + ')';
        },
        fontCss: function (Pixels, Bold) {
            return (Bold ? 'bold ' : '') + Pixels + 'px "Liberation Sans", sans-serif';
        },
        // Puts the form at whole CSS pixels in the middle of the page, and, where the page's
        // ratio is fractional, shrinks it to the whole scale below.
        layout: function () {
            var Form = KV.form;
            if (!Form || !Form.parentNode)
                return;
            var Ratio = typeof devicePixelRatio === 'number' ? devicePixelRatio : 1;
            var Shrink = KV.scale / Ratio;
            var Width = Form.offsetWidth * Shrink, Height = Form.offsetHeight * Shrink;
            Form.style.transform = Shrink === 1 ? '' : 'scale(' + Shrink + ')';
            var Host = Form.parentNode;
            Host.style.minWidth = Width + 'px';
            Host.style.minHeight = Height + 'px';
            // A whole number of CSS pixels that is also a whole number of the screen's: the
            // form's pixels then fall on the screen's, at any ratio.
            var Whole = function (Wanted) {
                for (var At = Math.max(0, Math.floor(Wanted)); At > 0; --At)
                    if (Math.abs(At * Ratio - Math.round(At * Ratio)) < 1e-6)
                        return At;
                return 0;
            };
            Form.style.left = Whole((Host.clientWidth - Width) / 2) + 'px';
            Form.style.top = Whole((Host.clientHeight - Height) / 2) + 'px';
        },
        size: function (Node) {
            var Width = parseInt(Node.el.style.width, 10) * KV.scale, Height = parseInt(Node.el.style.height, 10) * KV.scale;
            if (Node.el.width !== Width || Node.el.height !== Height) {
                Node.el.width = Width;
                Node.el.height = Height;
            }
        },
        flush: function () {
            KV.frame = 0;
            _kv_flush();
        },
        keyCode: function (Event) {
            switch (Event.code) {
            case 'ArrowLeft': return 0x25;
            case 'ArrowUp': return 0x26;
            case 'ArrowRight': return 0x27;
            case 'ArrowDown': return 0x28;
            case 'Space': return 0x20;
            case 'Enter': case 'NumpadEnter': return 0x0D;
            case 'Escape': return 0x1B;
            case 'PageUp': return 0x21;
            case 'PageDown': return 0x22;
            case 'Home': return 0x24;
            case 'End': return 0x23;
            }
            var M = /^(Key|Digit)(.)$/.exec(Event.code || '');
            return M ? M[2].charCodeAt(0) : 0xFF;
        },
        box: null,
    },

    kv_node__deps: ['$KV'],
    kv_node: function (Kind, Parent) {
        var Id = KV.nodes.length;
        var Node = {id: Id, kind: Kind, el: null};
        KV.nodes.push(Node);
        if (!KV.page)
            return Id;
        // 0 the form, 1 a panel, 2 an image, 3 a label, 4 the status bar.
        var El = document.createElement(Kind === 2 ? 'canvas' : 'div');
        El.className = ['kv-form', 'kv-panel', 'kv-image', 'kv-label', 'kv-status'][Kind];
        Node.el = El;
        if (Kind === 1) {
            Node.ring = document.createElement('div');
            Node.ring.className = 'kv-ring';
            Node.inner = document.createElement('div');
            Node.inner.className = 'kv-ring';
            Node.ring.appendChild(Node.inner);
            El.appendChild(Node.ring);
        }
        if (Kind === 2)
            El.dataset.kvImage = String(Id);
        if (Kind === 0) {
            KV.form = El;
            El.id = 'form';
            El.style.visibility = 'hidden';
        } else {
            KV.nodes[Parent].el.appendChild(El);
        }
        return Id;
    },

    kv_free__deps: ['$KV'],
    kv_free: function (Id) {
        var Node = KV.nodes[Id];
        if (Node && Node.el && Node.el.parentNode)
            Node.el.parentNode.removeChild(Node.el);
        if (Node && Node.kind === 0)
            KV.form = null;
        KV.nodes[Id] = null;
    },

    kv_place__deps: ['$KV'],
    kv_place: function (Id, Left, Top, Width, Height) {
        var Node = KV.nodes[Id];
        if (!Node || !Node.el)
            return;
        var S = Node.el.style;
        S.left = Left + 'px';
        S.top = Top + 'px';
        S.width = Width + 'px';
        S.height = Height + 'px';
        // The canvas's own pixels are the screen's, N × N of them to a pixel of the game; they
        // are made once the form is shown, at the size it then has.
        if (Node.kind === 2 && Node.ctx)
            KV.size(Node);
        if (Node.kind === 0)
            KV.layout();
    },

    kv_panel__deps: ['$KV'],
    kv_panel: function (Id, Color, Outer, Inner) {
        var Node = KV.nodes[Id];
        if (!Node || !Node.el)
            return;
        Node.el.style.background = Color === -1 ? 'transparent' : KV.css(Color);
        // One ring a bevel: light top and left, dark bottom and right, the dark sides owning
        // the top-right and bottom-left corners, as the desktop draws them.
        var Ring = function (Cut) {
            if (Cut === 0)
                return 'none';
            var TopLeft = Cut === 2 ? '#ffffff' : '#9f9f9f', BottomRight = Cut === 2 ? '#9f9f9f' : '#ffffff';
            return 'inset -1px -1px 0 0 ' + BottomRight + ', inset 1px 1px 0 0 ' + TopLeft;
        };
        var Cuts = [Outer, Inner].filter(function (C) { return C !== 0; });
        Node.ring.style.boxShadow = Cuts.length > 0 ? Ring(Cuts[0]) : 'none';
        Node.inner.style.boxShadow = Cuts.length > 1 ? Ring(Cuts[1]) : 'none';
    },

    kv_text__deps: ['$KV'],
    kv_text: function (Id, Text, Pixels, LineHeight, Bold, Color, Background, Wrap) {
        var Node = KV.nodes[Id];
        if (!Node || !Node.el)
            return;
        var El = Node.el, S = El.style;
        El.textContent = UTF8ToString(Text).replace(/\r\n/g, '\n');
        S.font = KV.fontCss(Pixels, Bold);
        S.color = KV.css(Color);
        S.background = Background === -1 ? 'transparent' : KV.css(Background);
        S.whiteSpace = Wrap ? 'pre-wrap' : 'pre';
        S.lineHeight = LineHeight + 'px';
    },

    kv_title__deps: ['$KV'],
    kv_title: function (Text) {
        if (KV.page)
            document.title = UTF8ToString(Text);
    },

    kv_form_color__deps: ['$KV'],
    kv_form_color: function (Id, Color) {
        var Node = KV.nodes[Id];
        if (Node && Node.el)
            Node.el.style.background = KV.css(Color);
    },

    // Pixels made ready in the wasm's memory, in the canvas's own pixels: copied in as they are.
    kv_put__deps: ['$KV'],
    kv_put: function (Id, Pixels, Width, Height, Left, Top) {
        var Node = KV.nodes[Id];
        if (!Node || !Node.ctx)
            return;
        Node.ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, Pixels, Width * Height * 4), Width, Height),
                              Left, Top);
    },

    kv_scale__deps: ['$KV'],
    kv_scale: function () {
        return KV.scale;
    },

    // The next frame shows every change gathered until then.
    kv_request_frame__deps: ['$KV'],
    kv_request_frame: function () {
        if (!KV.page || KV.frame)
            return;
        KV.frame = requestAnimationFrame(KV.flush);
    },

    // Ticks kept against the clock: each is due a whole interval after the one before it was
    // due. A timer the browser held back, as it does in a hidden tab, gives one tick and starts
    // afresh from now, never a burst of the ticks it missed.
    kv_timer_start__deps: ['$KV'],
    kv_timer_start: function (Timer, Interval) {
        var Clock = typeof performance !== 'undefined' ? performance : Date;
        var State = {due: Clock.now() + Interval, handle: 0};
        var Fire = function () {
            var Now = Clock.now();
            State.due = Now - State.due >= Interval ? Now + Interval : State.due + Interval;
            State.handle = setTimeout(Fire, Math.max(0, State.due - Now));
            _kv_tick(Timer);
        };
        State.handle = setTimeout(Fire, Interval);
        KV.timers = KV.timers || {};
        KV.timers[Timer] = State;
    },

    kv_timer_stop__deps: ['$KV'],
    kv_timer_stop: function (Timer) {
        if (KV.timers && KV.timers[Timer]) {
            clearTimeout(KV.timers[Timer].handle);
            delete KV.timers[Timer];
        }
    },

    // The five keys go to the game and nowhere else, so an arrow never scrolls the page. Any
    // key held with Ctrl, Alt or Meta, and every other key, stays the browser's: reloading,
    // closing the tab and zooming go on working. The box, while open, takes the keys itself.
    kv_show__deps: ['$KV'],
    kv_show: function (Form) {
        if (!KV.page)
            return;
        KV.scale = KV.wholeScale();
        var Host = document.getElementById('game') || document.body;
        Host.appendChild(KV.form);
        KV.nodes.forEach(function (Node) {
            if (Node && Node.kind === 2 && Node.el) {
                KV.size(Node);
                Node.ctx = Node.el.getContext('2d');
            }
        });
        _kv_repaint_all();
        KV.layout();
        KV.form.style.visibility = 'visible';
        addEventListener('resize', KV.layout);
        document.addEventListener('keydown', function (Event) {
            if (KV.box)
                return;
            if (Event.ctrlKey || Event.altKey || Event.metaKey)
                return;
            var Code = KV.keyCode(Event);
            var Game = Code === 0x20 || (Code >= 0x25 && Code <= 0x28);
            if (Game)
                Event.preventDefault();
            _kv_key(Form, Code, Event.shiftKey ? 1 : 0);
        });
    },

    // The game-over box: modal over the form, closed by a press of Return, Space or Escape, or
    // the button. A press counts only if it began while the box was open and a moment after it
    // was shown: the repeats of a key held since before the end, Space held to drop the last
    // figures, and a key struck just as the box appeared, do nothing.
    kv_box__deps: ['$KV'],
    kv_box: function (Text, Caption, Information, Guard) {
        if (!KV.page)
            return;
        var Box = document.getElementById('box');
        document.getElementById('box-caption').textContent = UTF8ToString(Caption);
        document.getElementById('box-text').textContent = UTF8ToString(Text);
        document.getElementById('box-icon').hidden = !Information;
        var Shown = performance.now();
        Box.dataset.shown = String(Shown);
        var Fresh = {};
        var Close = function () {
            document.removeEventListener('keydown', Down, true);
            document.removeEventListener('keyup', Up, true);
            Box.close();
            KV.box = null;
        };
        var Down = function (Event) {
            if (Event.ctrlKey || Event.altKey || Event.metaKey)
                return;
            Event.preventDefault();
            Event.stopPropagation();
            if (Event.repeat || Event.timeStamp - Shown < Guard)
                return;
            if (Event.code === 'Enter' || Event.code === 'NumpadEnter' || Event.code === 'Escape')
                Close();
            else if (Event.code === 'Space')
                Fresh.Space = true;
        };
        // Space works as on a button: on its release, once pressed afresh.
        var Up = function (Event) {
            if (Event.code === 'Space' && Fresh.Space) {
                Event.preventDefault();
                Close();
            }
        };
        document.addEventListener('keydown', Down, true);
        document.addEventListener('keyup', Up, true);
        Box.addEventListener('cancel', function (Event) { Event.preventDefault(); });
        document.getElementById('box-ok').onclick = Close;
        KV.box = Box;
        Box.showModal();
    },
});
