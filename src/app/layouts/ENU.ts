<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Window layout texts in English: the fixed captions of the windows (the texts that the program itself sets live in its text tables). Compiled to upsvixa.ENU beside the program. -->
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Layout</name>
    <message>
        <source>UPS type</source>
        <translation>UPS type</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Baud</source>
        <translation>Baud</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
